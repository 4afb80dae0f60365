#include "platform/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <SDL.h>

#include "platform/display_loss.h"
#include "platform/display_server.h"
#include "platform/frame_pacer.h"
#include "platform/image_library.h"
#include "platform/pixel_expansion.h"
#include "platform/run_queue.h"
#include "platform/steady_clock.h"
#include "platform/stop_signals.h"
#include "platform/window_manager.h"

namespace {

constexpr Uint32 DisplaySubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

[[noreturn]] void NoDisplay(const std::string& why)
{
    throw DisplayUnavailable(why);
}

bool Set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The game counts frames, not seconds, so it must run at 60 frames a second
// whatever the monitor does. Only a 60 Hz display can pace it by vsync.
bool RefreshesAt60(int refreshRate)
{
    return refreshRate >= 59 && refreshRate <= 61;
}

} // namespace

std::unique_ptr<Display> Display::OpenWindow(const char* title, bool fullScreen)
{
    // SDL would try each video system in turn, and the Wayland client
    // library would print a complaint of its own on the way; a player is
    // better told in one line, which names the display that failed.
    if (const std::string missing = MissingDisplayServer(); !missing.empty())
        NoDisplay(missing);
    ChooseVideoSystem();
    // SDL holds the screensaver off for as long as its video runs; the game
    // holds it off in play only (HoldScreenSaver).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(DisplaySubsystems) != 0) {
        // A video system asked for by name says itself what went wrong.
        NoDisplay(Set("SDL_VIDEODRIVER") ? std::string("the video system did not start (") + SDL_GetError() + ")"
                                         : UnopenedDisplays());
    }
    std::unique_ptr<Display> display(new Display());
    // Whatever was opened before a step failed is closed again, so that a
    // caller may report the error and go on.
    auto fail = [&display](const std::string& why) {
        std::string message = why;
        if (display->texture_)
            SDL_DestroyTexture(std::exchange(display->texture_, nullptr));
        if (display->renderer_)
            SDL_DestroyRenderer(std::exchange(display->renderer_, nullptr));
        if (display->window_)
            SDL_DestroyWindow(std::exchange(display->window_, nullptr));
        display.reset();
        SDL_QuitSubSystem(DisplaySubsystems);
        NoDisplay(message);
    };

    // Without a display server SDL quietly falls back to drivers that show
    // nothing; a game nobody can see is not worth starting.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        fail(UnopenedDisplays());
    if (SDL_GetNumVideoDisplays() < 1)
        fail("no display was found");

    SDL_DisplayMode mode{};
    const bool vsyncAt60 = SDL_GetCurrentDisplayMode(0, &mode) == 0 && RefreshesAt60(mode.refresh_rate);

    // Hidden until it is placed: full screen where a window manager grants
    // it; on a bare X server a borderless window over the whole display,
    // which is all that full screen can be there (asked for full screen,
    // SDL would wait a tenth of a second for an answer that never comes, and
    // take the window for larger than it is).
    display->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenRect.Right,
                                        ScreenRect.Bottom, SDL_WINDOW_HIDDEN);
    if (!display->window_)
        fail(std::string("the window could not be opened (") + SDL_GetError() + ")");
    SDL_Rect bounds{};
    const bool managed = RunsUnderWindowManager(display->window_) || SDL_GetDisplayBounds(0, &bounds) != 0;
    display->fullScreen_ = fullScreen;
    if (!fullScreen) {
        SDL_SetWindowResizable(display->window_, SDL_TRUE);
    } else if (managed) {
        SDL_SetWindowFullscreen(display->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowBordered(display->window_, SDL_FALSE);
        SDL_SetWindowSize(display->window_, bounds.w, bounds.h);
    }
    SDL_ShowWindow(display->window_);

    // Sharp pixels when the 800 x 600 picture is scaled up to the monitor.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // On a 120 or 144 Hz monitor a vsynced present would hold every frame
    // for one refresh and the clock would add its own wait on top.
    const Uint32 vsync = vsyncAt60 ? SDL_RENDERER_PRESENTVSYNC : 0;
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!display->renderer_)
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!display->renderer_)
        fail(std::string("no renderer could be created (") + SDL_GetError() + ")");
    // Making the renderer can put the window back where it was first opened;
    // the borderless window goes to the display's corner only now.
    if (fullScreen && !managed)
        SDL_SetWindowPosition(display->window_, bounds.x, bounds.y);

    SDL_RendererInfo info{};
    const bool vsyncOn = SDL_GetRendererInfo(display->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

    // The game always draws 800 x 600; any other window or monitor shows it
    // scaled with its shape kept, bars filling the rest.
    SDL_RenderSetLogicalSize(display->renderer_, ScreenRect.Right, ScreenRect.Bottom);
    // SDL's software renderer would convert every RGB565 frame to the
    // window's format with its generic blitter; a texture already in that
    // format is only copied.
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(display->window_);
    if (info.name != nullptr && std::strcmp(info.name, "software") == 0 && ExpansionMatchesSdl(windowFormat))
        display->widenedFormat_ = windowFormat;
    display->ChooseTexture();
    if (!display->texture_)
        fail(std::string("the screen texture could not be created (") + SDL_GetError() + ")");

    // The back buffer starts black; showing it once lets the renderer and
    // the window system set up their buffers (tens of milliseconds under a
    // virtual display) while the display is opened, not in the game's first
    // frame. The pacer has not started: it counts only the game's frames.
    display->UploadBackBuffer();
    SDL_SetRenderDrawColor(display->renderer_, 0, 0, 0, 255);
    SDL_RenderClear(display->renderer_);
    SDL_RenderCopy(display->renderer_, display->texture_, nullptr, nullptr);
    SDL_RenderPresent(display->renderer_);

    display->pacer_ = std::make_unique<FramePacer>(vsyncAt60 && vsyncOn);
    if (const char* log = std::getenv("CORVANEL_PRESENT_LOG"); log != nullptr && *log != '\0') {
        display->presentLogPath_ = log;
        // Room for ten minutes of frames, so that keeping them costs no
        // allocation in a frame.
        display->presentMoments_.reserve(60 * 60 * 10);
    }
    // Name entry on the high-score screen takes typed characters.
    SDL_StartTextInput();
    EndGameWhenDisplayIsLost(display->window_);
    SDL_AddEventWatch(WatchWindowEvents, display.get());
    CatchStopSignals();
    return display;
}

void Display::SetIcons(const std::vector<std::string>& pictures)
{
    if (window_ == nullptr)
        return;
    const ImageFunctions* image = ImageLibrary();
    if (image == nullptr)
        return;
    std::vector<SDL_Surface*> icons;
    for (const std::string& path : pictures) {
        SDL_Surface* picture = image->IMG_Load(path.c_str());
        if (picture == nullptr)
            continue;
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0))
            icons.push_back(argb);
        SDL_FreeSurface(picture);
    }
    SetWindowIcons(window_, icons);
    for (SDL_Surface* icon : icons)
        SDL_FreeSurface(icon);
}

void Display::HoldScreenSaver(bool held)
{
    if (held == screenSaverHeld_)
        return;
    screenSaverHeld_ = held;
    if (window_ == nullptr)
        return;
    if (held)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::unique_ptr<Display> Display::OpenHeadless()
{
    // Nothing is shown and no system event is read: no SDL system is needed.
    return std::unique_ptr<Display>(new Display());
}

Display::~Display()
{
    if (!window_)
        return;
    SDL_DelEventWatch(WatchWindowEvents, this);
    if (!presentLogPath_.empty()) {
        if (FILE* file = std::fopen(presentLogPath_.c_str(), "w")) {
            for (const PresentMoment& moment : presentMoments_)
                std::fprintf(file, "%lld %lld %d\n", static_cast<long long>(moment.At),
                             static_cast<long long>(moment.Waited), moment.Presented ? 1 : 0);
            std::fclose(file);
        }
    }
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(DisplaySubsystems);
}

void Display::Present()
{
    if (window_) {
        // Converting and sending a whole frame is most of what a frame costs
        // the processor; a screen that stands still needs none of it.
        const bool presenting = changeWatch_.ShouldPresent(mustPresent_.exchange(false), [this] { return Back.Hash(); });
        if (presenting && ChooseTexture()) {
            UploadBackBuffer();
            // The bars around a scaled picture need clearing; a picture that
            // fills the whole window covers every pixel by itself.
            if (!PictureCoversOutput(false)) {
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
            }
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        }
        pacer_->WaitForFrameMoment(presenting);
        if (presenting)
            SDL_RenderPresent(renderer_);
        if (!presentLogPath_.empty() && presentMoments_.size() < presentMoments_.capacity())
            presentMoments_.push_back({SteadyNanoseconds(), RunQueueNanoseconds(), presenting});
        if (presenting)
            pacer_->AfterPresent();
    }
    if (OnPresent)
        OnPresent(Back);
}

// The widened texture serves only an unscaled picture: SDL's software
// renderer scales a texture of the window's format with another rounding
// than one it converts, and a scaled picture keeps the rows it always had.
// Switching happens when the window changes size, not from frame to frame.
bool Display::ChooseTexture()
{
    const bool widen = widenedFormat_ != 0 && PictureCoversOutput(true);
    if (texture_ != nullptr && widen == textureWidened_)
        return true;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, widen ? widenedFormat_ : static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565),
                                             SDL_TEXTUREACCESS_STREAMING, ScreenRect.Right, ScreenRect.Bottom);
    if (texture == nullptr)
        return texture_ != nullptr;
    // An alpha channel would have the renderer blend what is only copied.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    texture_ = texture;
    textureWidened_ = widen;
    return true;
}

void Display::UploadBackBuffer()
{
    const SDL_Surface* back = Back.Surface();
    if (!textureWidened_) {
        SDL_UpdateTexture(texture_, nullptr, back->pixels, back->pitch);
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0)
        return;
    ExpandRgb565Rows(static_cast<uint32_t*>(pixels), pitch, static_cast<const uint16_t*>(back->pixels), back->pitch,
                     back->w, back->h);
    SDL_UnlockTexture(texture_);
}

bool Display::PictureCoversOutput(bool unscaledOnly) const
{
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0)
        return false;
    SDL_Rect viewport{};
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // The picture fills the logical viewport; the viewport fills the output
    // when it starts in the corner and, scaled, spans the output exactly.
    if (unscaledOnly && (scaleX != 1.0f || scaleY != 1.0f))
        return false;
    return viewport.x == 0 && viewport.y == 0 && viewport.w == ScreenRect.Right && viewport.h == ScreenRect.Bottom &&
           static_cast<float>(viewport.w) * scaleX == static_cast<float>(outputWidth) &&
           static_cast<float>(viewport.h) * scaleY == static_cast<float>(outputHeight);
}

// The window system may have lost what the window showed; the next frame is
// presented whether or not it changed.
int Display::WatchWindowEvents(void* display, SDL_Event* event)
{
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET ||
        (event->type == SDL_WINDOWEVENT &&
         (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SHOWN ||
          event->window.event == SDL_WINDOWEVENT_RESTORED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event->window.event == SDL_WINDOWEVENT_MAXIMIZED)))
        static_cast<Display*>(display)->mustPresent_ = true;
    return 1;
}

void Display::ToggleFullScreen()
{
    if (!window_)
        return;
    mustPresent_ = true;
    fullScreen_ = !fullScreen_;
    if (!fullScreen_) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, ScreenRect.Right, ScreenRect.Bottom);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void Display::WarpPointer(int x, int y)
{
    if (!window_)
        return;
    // The game speaks in its 800 x 600 pixels; the window may be scaled and
    // letterboxed.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_Rect viewport{};
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_WarpMouseInWindow(window_, static_cast<int>((x + viewport.x) * scaleX),
                          static_cast<int>((y + viewport.y) * scaleY));
}

void Display::HidePointer()
{
    if (window_)
        SDL_ShowCursor(SDL_DISABLE);
}

void Display::IdleWait()
{
    // A plain sleep: waiting on the event queue would take an event the
    // message pass has to see.
    SDL_Delay(10);
}
