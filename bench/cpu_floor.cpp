// corvanel-cpu-floor: the least a program that shows the game's frames and
// has a sound device open can cost. It opens the window the game opens
// (hidden until placed; full screen under a window manager, a borderless
// window over the whole display on a bare X server), makes the same renderer
// and the same 800 x 600 RGB565 streaming texture, opens the default audio
// output in the mixer's format (CD rate, 16-bit stereo, 1024-sample chunks)
// and feeds it silence, and then, 60 times a second, uploads one full frame,
// presents it and lets SDL's events run, sleeping between frames with the
// game's own pacer. It draws nothing and mixes nothing. The CPU probe
// (cpu_probe.cpp) sets the game's processor time against this one's, and the
// start-up probe (startup_probe.cpp) the game's start-up against this one's:
// with CORVANEL_STARTUP_REPORT naming a file, it writes there, as the game
// does (app/startup_report.h), when it entered main and when its first frame
// was presented.
//
// usage: corvanel-cpu-floor          (ends on a quit request or SIGTERM)
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/run_queue.h"
#include "platform/steady_clock.h"
#include "platform/window_manager.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;

bool RefreshesAt60(int refreshRate)
{
    return refreshRate >= 59 && refreshRate <= 61;
}

void SDLCALL PlaySilence(void*, Uint8* stream, int length)
{
    std::memset(stream, 0, static_cast<size_t>(length));
}

// The default audio output, as the game's mixer opens it; 0 when there is
// none (the floor then goes on without one, as the game does).
SDL_AudioDeviceID OpenSoundDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = PlaySilence;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
    return device;
}

void WriteStartupReport(int64_t mainEntered)
{
    const char* path = std::getenv("CORVANEL_STARTUP_REPORT");
    if (path == nullptr)
        return;
    const int64_t ended = SteadyNanoseconds();
    const int64_t waited = RunQueueNanoseconds();
    if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "main_entered %lld\nfirst_frame_ended %lld\nwaited_at_first_frame %lld\n",
                     static_cast<long long>(mainEntered), static_cast<long long>(ended),
                     static_cast<long long>(waited));
        std::fclose(file);
    }
}

} // namespace

int main()
{
    const int64_t mainEntered = SteadyNanoseconds();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "corvanel-cpu-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode mode{};
    const bool vsyncAt60 = SDL_GetCurrentDisplayMode(0, &mode) == 0 && RefreshesAt60(mode.refresh_rate);
    SDL_Window* window = SDL_CreateWindow("Corvanel floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width,
                                          Height, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        std::fprintf(stderr, "corvanel-cpu-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect bounds{};
    const bool managed = RunsUnderWindowManager(window) || SDL_GetDisplayBounds(0, &bounds) != 0;
    if (managed) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    SDL_ShowWindow(window);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const Uint32 vsync = vsyncAt60 ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (renderer == nullptr) {
        std::fprintf(stderr, "corvanel-cpu-floor: %s\n", SDL_GetError());
        return 1;
    }
    if (!managed)
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_RendererInfo info{};
    const bool vsyncOn = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_RenderSetLogicalSize(renderer, Width, Height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    if (texture == nullptr) {
        std::fprintf(stderr, "corvanel-cpu-floor: %s\n", SDL_GetError());
        return 1;
    }

    // A picture to show: a gradient, so that the upload is a real one.
    std::vector<uint16_t> pixels(static_cast<size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels[static_cast<size_t>(y) * Width + x] = static_cast<uint16_t>(x * 65 + y * 97);

    const SDL_AudioDeviceID sound = OpenSoundDevice();

    FramePacer pacer(vsyncAt60 && vsyncOn);
    bool running = true;
    bool first = true;
    while (running) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), Width * 2);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        pacer.WaitForFrameMoment(true);
        SDL_RenderPresent(renderer);
        pacer.AfterPresent();
        if (first) {
            first = false;
            WriteStartupReport(mainEntered);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
    }
    if (sound != 0)
        SDL_CloseAudioDevice(sound);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
