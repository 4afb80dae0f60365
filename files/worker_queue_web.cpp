// The page's worker queues: what the desktop game writes on a thread of its
// own (the player's files, the pictures of the screen) waits in the page
// for a turn with the player's files (tools/web/game-pre.js): the files
// read again from the browser's storage under a lock all the page's tabs
// share, the jobs of every waiting queue run in the order asked, and the
// files written back. The frame that asks never waits, as at desktop.
#include "files/worker_queue.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>
#include <vector>

struct PageFileTurn {
    // The queues with jobs waiting for the turn, in the order they asked.
    static std::vector<WorkerQueue*>& Waiting()
    {
        static std::vector<WorkerQueue*> queues;
        return queues;
    }
    static void Run()
    {
        std::vector<WorkerQueue*> queues;
        queues.swap(Waiting());
        for (WorkerQueue* queue : queues)
            queue->WorkQueued();
    }
    static void Ask(WorkerQueue* queue)
    {
        std::vector<WorkerQueue*>& waiting = Waiting();
        if (std::find(waiting.begin(), waiting.end(), queue) != waiting.end())
            return;
        waiting.push_back(queue);
        if (waiting.size() == 1)
            EM_ASM({ Module.corvanelFileTurn(); });
    }
    static void Leave(WorkerQueue* queue)
    {
        std::vector<WorkerQueue*>& waiting = Waiting();
        waiting.erase(std::remove(waiting.begin(), waiting.end(), queue), waiting.end());
    }
};

extern "C" EMSCRIPTEN_KEEPALIVE void CorvanelRunFileTurn()
{
    PageFileTurn::Run();
}

void WorkerQueue::StartWork(std::unique_lock<std::mutex>& lock)
{
    if (working_)
        return; // the turn asked for takes the job too
    working_ = true;
    lock.unlock();
    PageFileTurn::Ask(this);
}

void WorkerQueue::WorkQueued()
{
    for (;;) {
        Job job;
        if (queued_.empty()) {
            working_ = false;
            return;
        }
        job = std::move(queued_.front().job);
        queued_.pop_front();
        job();
    }
}

// Nothing can wait for the page's turn: it comes only once the game gives
// the browser back its thread. The jobs run now, in place, and a turn
// still writes back what they wrote.
void WorkerQueue::Wait()
{
    if (!working_)
        return;
    PageFileTurn::Leave(this);
    WorkQueued();
    if (PageFileTurn::Waiting().empty())
        EM_ASM({ Module.corvanelFileTurn(); });
}

bool WorkerQueue::Busy()
{
    return working_ || !queued_.empty();
}
