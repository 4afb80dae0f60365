#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/back_buffer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
class FramePacer;

// Raised when no window can be opened: no display, or no window or renderer.
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's display: the 800 x 600 RGB565 back buffer and, in a real run, the
// window it is shown in. Present() uploads the back buffer to a streaming
// texture, letterboxed at 800 x 600 logical size, and holds the game at 60
// frames a second (the display's vsync where it refreshes at 60 Hz, a clock
// otherwise). A headless display has no window; Present() only calls
// OnPresent, so that a driver can hash or save the frame.
//
// For those who tune the pacing: with CORVANEL_PRESENT_LOG naming a file, a
// window keeps the moment of every present (steady clock, nanoseconds) and
// how long the game's thread had by then waited for a processor
// (platform/run_queue.h), and writes them there, one present a line, when
// it closes.
class Display {
public:
    static std::unique_ptr<Display> OpenWindow(const char* title);
    static std::unique_ptr<Display> OpenHeadless();
    ~Display();

    BackBuffer Back;

    void Present();
    std::function<void(const BackBuffer&)> OnPresent;

    bool Headless() const { return window_ == nullptr; }
    void ToggleFullScreen();
    void WarpPointer(int x, int y);
    void HidePointer();

    // Frames are stepped only while the window is shown and has the input
    // focus. A window that never reported a focus change counts as focused.
    bool Active() const { return !minimised_ && focused_; }
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    void SetFocused(bool focused) { focused_ = focused; }
    // Waits a little while the window is inactive, so that the loop does not spin.
    void IdleWait();

private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<FramePacer> pacer_;
    bool minimised_ = false;
    bool focused_ = true;
    std::string presentLogPath_;
    struct PresentMoment {
        int64_t At = 0;
        int64_t Waited = 0;
    };
    std::vector<PresentMoment> presentMoments_;
};
