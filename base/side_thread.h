#pragma once

#include <thread>
#include <utility>

// Work the game hands to a thread of its own, so that the frame or the
// start-up asking for it never waits: the mixer's libraries opened while the
// window opens, the pictures read meanwhile, the files saved, the sound
// device tried again.
//
// A browser page has no threads (they would need a page isolated from every
// other site), so there the work runs in place, as it is asked for, and is
// done when Start returns: everything that waits for it finds it finished.
// This is the one place where the two differ.
class SideThread {
public:
    SideThread() = default;
    ~SideThread() { Join(); }
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    // Runs `work` beside the caller; the thread must not be running.
    template <typename Work>
    void Start(Work&& work)
    {
        started_ = true;
#ifdef __EMSCRIPTEN__
        std::forward<Work>(work)();
#else
        thread_ = std::thread(std::forward<Work>(work));
#endif
    }
    // Whether work was started and not joined yet.
    bool Joinable() const { return started_; }
    // Waits for the work to end; nothing when none was started.
    void Join()
    {
        if (thread_.joinable())
            thread_.join();
        started_ = false;
    }

private:
    std::thread thread_;
    bool started_ = false;
};
