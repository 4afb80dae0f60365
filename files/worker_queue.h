#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include "base/side_thread.h"

// Work done one job at a time, in the order asked, on a thread of its own
// (in a browser page, in place: base/side_thread.h), so that the frame that
// asks for it never waits: the thread starts when a
// job comes and there is none at work, and ends when the queue is empty.
// The game's writers keep one each: the files saved (BackgroundFileWriter)
// and the pictures of the screen (ScreenshotWriter). Jobs are asked for from
// one thread, the game's.
class WorkerQueue {
public:
    using Job = std::function<void()>;

    WorkerQueue() = default;
    ~WorkerQueue() { Wait(); }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Queues `job` behind the jobs waiting. A job with a `key` (the file it
    // writes) takes the place of a job of the same key that still waits its
    // turn, since only the newest content matters.
    void Add(Job job, const std::string& key = {});
    // Queues `job` unless `most` jobs wait already; false when it is not
    // queued.
    bool AddUnlessFull(Job job, std::size_t most);
    // Waits until every job queued is done.
    void Wait();
    // Whether a job is queued or at work.
    bool Busy();

private:
    // In the browser's page the jobs wait for a turn with the player's
    // files (worker_queue_web.cpp).
    friend struct PageFileTurn;
    struct Waiting {
        std::string key;
        Job job;
    };
    // Starts the thread when none is at work; `lock` holds the queue.
    void StartWork(std::unique_lock<std::mutex>& lock);
    void WorkQueued();

    SideThread worker_;
    std::mutex mutex_;
    std::deque<Waiting> queued_;
    bool working_ = false;
};
