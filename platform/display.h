#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/back_buffer.h"
#include "platform/frame_change_watch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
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
// otherwise). With SDL's software renderer and an unscaled picture the
// texture has the window's own 32-bit format and the frame is widened to it
// here (platform/pixel_expansion.h): the same pixels, for a fraction of the
// processor time. A frame the same as the one on the screen is not uploaded or
// presented again (the window system has not lost it: an exposed, resized or
// restored window is presented anew); it is only paced. A headless display
// has no window; Present() only calls OnPresent, so that a driver can hash
// or save the frame.
//
// For those who tune the pacing: with CORVANEL_PRESENT_LOG naming a file, a
// window keeps the moment of every frame's present or of its place when it
// was the same as the last (steady clock, nanoseconds), how long the game's
// thread had by then waited for a processor (platform/run_queue.h), and 1
// for a frame presented, 0 for one left as it was, and writes them there,
// one frame a line, when it closes.
class Display {
public:
    // Full screen, or an 800 x 600 window the player may resize.
    static std::unique_ptr<Display> OpenWindow(const char* title, bool fullScreen = true);
    static std::unique_ptr<Display> OpenHeadless();
    ~Display();

    BackBuffer Back;

    void Present();
    std::function<void(const BackBuffer&)> OnPresent;

    bool Headless() const { return window_ == nullptr; }
    void ToggleFullScreen();
    // Whether the game is shown full screen (always so without a window).
    bool FullScreen() const { return fullScreen_; }
    // The window's icon from these PNG pictures, smallest first; one that
    // cannot be read is left out. Nothing without a window.
    void SetIcons(const std::vector<std::string>& pictures);
    // The screensaver is held off while `held`: in play, a screen that
    // blanks in the middle of a level costs a snake; on the menus it runs
    // as the desktop wants. Off at the start.
    void HoldScreenSaver(bool held);
    bool ScreenSaverHeld() const { return screenSaverHeld_; }
    void WarpPointer(int x, int y);
    void HidePointer();

    // Frames are stepped only while the window is shown and has the input
    // focus. A window that never reported a focus change counts as focused.
    bool Active() const { return !minimised_ && focused_; }
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    void SetFocused(bool focused) { focused_ = focused; }
    // Whether the window system lost the picture on the screen (uncovered,
    // resized, restored), so that the frame must be presented again.
    bool PresentWanted() const { return window_ != nullptr && mustPresent_; }
    // Waits a little while the window is inactive, so that the loop does not spin.
    void IdleWait();

private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // Whether the renderer is SDL's software one and its window's format one
    // the game widens to exactly as SDL would (0 otherwise), and whether the
    // texture now holds such widened pixels instead of RGB565.
    uint32_t widenedFormat_ = 0;
    bool textureWidened_ = false;
    std::unique_ptr<FramePacer> pacer_;
    bool ChooseTexture();
    void UploadBackBuffer();
    bool PictureCoversOutput(bool unscaledOnly) const;
    // Whether a frame differs from the one on the screen, and whether the
    // window system needs it presented again anyway (set from SDL's event
    // watch).
    FrameChangeWatch changeWatch_;
    std::atomic<bool> mustPresent_{true};
    static int WatchWindowEvents(void* display, SDL_Event* event);
    bool minimised_ = false;
    bool focused_ = true;
    bool fullScreen_ = true;
    bool screenSaverHeld_ = false;
    std::string presentLogPath_;
    struct PresentMoment {
        int64_t At = 0;
        int64_t Waited = 0;
        bool Presented = false;
    };
    std::vector<PresentMoment> presentMoments_;
};
