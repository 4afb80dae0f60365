// Uses each cross-built library the way the game does and says which part
// works: threads from the C++ runtime, a window with a renderer, text from
// a TrueType font, a PNG written and read back, and the mixer playing a
// WAV sample while a music hook fills its buffer.
//
//   library-check FONT.ttf SCRATCH_FOLDER
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Report adds to exactly one of these two counters per call, and main prints both and turns
// failures into the exit status. The checks run in a fixed order because later ones use what
// earlier ones made: the text surface feeds the PNG round trip and the drawing in the window, and
// the tone is loaded only once audio is open. A check whose input is absent is skipped and counts
// neither way; the failed step before it has already been counted.
int passes = 0;
int failures = 0;

void Report(const char* what, bool ok, const std::string& detail = {})
{
    std::printf("%-8s %s%s%s\n", ok ? "ok" : "FAILED", what, detail.empty() ? "" : ": ", detail.c_str());
    // Flushed line by line, so the results so far are still seen if a later library call ends the
    // process.
    std::fflush(stdout);
    ++(ok ? passes : failures);
}

// The predicate is tested under the lock before waiting, so a worker that notifies first is not
// missed, and a spurious wake-up just waits again.
bool ThreadsWork()
{
    std::mutex lock;
    std::condition_variable changed;
    int handedOver = 0;
    std::thread worker([&] {
        std::lock_guard<std::mutex> guard(lock);
        handedOver = 42;
        changed.notify_one();
    });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return handedOver != 0; });
    }
    worker.join();
    return handedOver == 42;
}

// Converting to RGBA32 fixes the byte order: red is byte 0 of a pixel and alpha byte 3. A pixel is
// ink when both exceed 128. A failed conversion gives -1, which cannot pass the ink threshold in
// main.
int CountInkPixels(SDL_Surface* surface)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return -1;
    int ink = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond w * 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] > 128 && row[x * 4] > 128)
                ++ink;
    }
    SDL_FreeSurface(rgba);
    return ink;
}

// A tenth of a second of a 440 Hz tone as a 16-bit mono WAV file.
std::vector<uint8_t> ToneWav()
{
    constexpr int Rate = 22050;
    constexpr int Samples = Rate / 10;
    std::vector<uint8_t> bytes;
    // Appends the low bytes first, as WAV requires: put(22050, 4) gives 22 56 00 00 in
    // hexadecimal.
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* name) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(name[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 2205 samples make 4410 data bytes, so this
    // is 4446 in a file of 4454.
    put(36 + Samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(Samples * 2, 4);
    // The samples hold 44 whole cycles. Casting through int16_t keeps the two's complement bits of
    // negative samples: -1 is stored as FF FF.
    for (int i = 0; i < Samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / Rate))), 2);
    return bytes;
}

// Atomic because the mixer calls the hook on its audio thread while main polls the count.
std::atomic<int> hookCalls{0};

void MusicHook(void*, Uint8* stream, int length)
{
    std::memset(stream, 0, static_cast<size_t>(length));
    ++hookCalls;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: library-check FONT.ttf SCRATCH_FOLDER\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    const std::string pngPath = std::string(argv[2]) + "/library-check.png";

    Report("C++ threads", ThreadsWork());

    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    Report("video", video, video ? SDL_GetCurrentVideoDriver() : SDL_GetError());
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (video) {
        window = SDL_CreateWindow("library-check", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 200, 0);
        // Index -1 with no flags accepts the first rendering driver that works.
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        SDL_RendererInfo info{};
        if (renderer != nullptr)
            SDL_GetRendererInfo(renderer, &info);
        Report("window and renderer", renderer != nullptr, renderer ? info.name : SDL_GetError());
    }

    SDL_Surface* text = nullptr;
    if (TTF_Init() == 0) {
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 24);
        if (font != nullptr) {
            // The escaped bytes are é in UTF-8. White text keeps red high, and coverage goes into
            // alpha, which is what CountInkPixels tests. The surface owns its pixels, so the font
            // can be closed at once.
            text = TTF_RenderUTF8_Blended(font, "Corvanel \xc3\xa9", SDL_Color{255, 255, 255, 255});
            TTF_CloseFont(font);
        }
    }
    const int ink = text ? CountInkPixels(text) : 0;
    Report("TrueType text", ink > 50, text ? std::to_string(text->w) + "x" + std::to_string(text->h) + ", "
                                                 + std::to_string(ink) + " pixels of ink"
                                           : TTF_GetError());

    if (text != nullptr) {
        const bool saved = IMG_SavePNG(text, pngPath.c_str()) == 0;
        SDL_Surface* loaded = saved ? IMG_Load(pngPath.c_str()) : nullptr;
        // PNG is lossless, so the ink count must match exactly, not roughly.
        const bool same = loaded && loaded->w == text->w && loaded->h == text->h && CountInkPixels(loaded) == ink;
        Report("PNG written and read back", same, saved ? (loaded ? "" : IMG_GetError()) : IMG_GetError());
        if (loaded)
            SDL_FreeSurface(loaded);
        if (renderer != nullptr) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_Rect where{10, 10, text->w, text->h};
            SDL_RenderCopy(renderer, texture, nullptr, &where);
            std::vector<uint32_t> pixels(static_cast<size_t>(where.w * where.h));
            // Read before SDL_RenderPresent, after which the back buffer's contents are no longer
            // defined.
            const bool read = SDL_RenderReadPixels(renderer, &where, SDL_PIXELFORMAT_ARGB8888, pixels.data(), where.w * 4) == 0;
            int lit = 0;
            // Red sits in bits 16 to 23 of ARGB8888: 0xFFC8C8C8 gives 200 and counts as lit, while
            // the black background gives 0.
            for (uint32_t pixel : pixels)
                if (((pixel >> 16) & 0xff) > 128)
                    ++lit;
            SDL_RenderPresent(renderer);
            Report("text drawn in the window", read && lit > 50, std::to_string(lit) + " pixels lit");
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(text);
    }

    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0
        && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    Report("audio", audio, audio ? SDL_GetCurrentAudioDriver() : Mix_GetError());
    if (audio) {
        const std::vector<uint8_t> wav = ToneWav();
        // The final 1 has the mixer free the SDL_RWops; the bytes themselves stay owned by wav.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        Report("WAV sample loaded", chunk != nullptr, chunk ? "" : Mix_GetError());
        Mix_HookMusic(MusicHook, nullptr);
        // Mix_PlayChannel returns the channel it used, or -1 on failure, so 0 means success here.
        const bool playing = chunk != nullptr && Mix_PlayChannel(0, chunk, 0) == 0;
        // Five buffers of 1024 frames last about 0.12 s at 44100 Hz; the deadline keeps a device
        // that never asks for sound from hanging the check.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (hookCalls < 5 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Report("sample playing", playing, playing ? "" : Mix_GetError());
        Report("music hook called by the mixer", hookCalls >= 5, std::to_string(hookCalls.load()) + " buffers");
        std::string decoders;
        for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i)
            decoders += std::string(i ? " " : "") + Mix_GetMusicDecoder(i);
        std::printf("         music decoders: %s\n", decoders.c_str());
        // The hook is removed and the channels halted before the chunk is freed, so the audio
        // thread has finished with both.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        if (chunk)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }

    TTF_Quit();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
