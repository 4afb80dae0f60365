#include "files/worker_queue.h"

#include <utility>

void WorkerQueue::StartWork(std::unique_lock<std::mutex>& lock)
{
    if (working_)
        return; // the thread at work takes the job next
    working_ = true;
    lock.unlock();
    // A thread that has emptied the queue may not have returned yet; it has
    // nothing left to do, so joining it takes no time.
    worker_.Join();
    worker_.Start([this] { WorkQueued(); });
}

void WorkerQueue::WorkQueued()
{
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queued_.empty()) {
                working_ = false;
                return;
            }
            job = std::move(queued_.front().job);
            queued_.pop_front();
        }
        job();
    }
}

void WorkerQueue::Wait()
{
    worker_.Join();
}

bool WorkerQueue::Busy()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return working_ || !queued_.empty();
}
