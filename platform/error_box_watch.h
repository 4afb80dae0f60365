#pragma once

#include <atomic>
#include <thread>

// An error box waits for a click, and the game waits for the box. Without
// a watch a stop signal (a shutdown, `kill`, Ctrl+C) would only be noted,
// and a game whose box nobody answers would never end. While one lives:
// - a stop signal takes the box away at once, so that the game goes on to
//   its next message pass and leaves through its quit path;
// - on Linux, the process SDL shows the box from is tied to the game: it
//   ends with it, even when the game is killed outright, and it never holds
//   the game's standard output or error open.
// Made just before a box is shown, ended when the box is gone.
class ErrorBoxWatch {
public:
    ErrorBoxWatch();
    ~ErrorBoxWatch();
    ErrorBoxWatch(const ErrorBoxWatch&) = delete;
    ErrorBoxWatch& operator=(const ErrorBoxWatch&) = delete;

private:
    void Watch();

    std::atomic<bool> boxGone_{false};
    std::thread watcher_;
};
