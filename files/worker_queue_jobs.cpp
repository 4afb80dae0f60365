// The queue's own keeping, the same whether its jobs run on a thread of
// their own (the desktop) or in the page's turns (the browser): a job with
// a key replaces the one of that key still waiting.
#include "files/worker_queue.h"

#include <utility>

void WorkerQueue::Add(Job job, const std::string& key)
{
    std::unique_lock<std::mutex> lock(mutex_);
    bool replaced = false;
    if (!key.empty()) {
        for (Waiting& waiting : queued_) {
            if (waiting.key == key) {
                waiting.job = std::move(job);
                replaced = true;
                break;
            }
        }
    }
    if (!replaced)
        queued_.push_back({key, std::move(job)});
    StartWork(lock);
}

bool WorkerQueue::AddUnlessFull(Job job, std::size_t most)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (queued_.size() >= most)
        return false;
    queued_.push_back({{}, std::move(job)});
    StartWork(lock);
    return true;
}
