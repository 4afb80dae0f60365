// The web floor page: the least a page that shows the game can cost, built
// with the same libraries as the game's page and preloading the same data.
// It opens the game's 800 x 600 window with a renderer and the game's RGB565
// streaming texture, and every animation frame the browser gives it
// (emscripten_set_main_loop) uploads one BMP picture of the data into the
// texture and shows it, with one line of text drawn by SDL2_ttf from a TTF
// of the data over it. It opens the audio device through SDL2_mixer as the
// game does, starts one WAV as a sound effect and one Ogg Vorbis file as
// music, and plays on whether they could be opened or not.
//
// The page it is built into (tools/web/build-floor.sh) reads how it went
// from window.corvanelFloor: firstFrame is the time of its first frame since
// the navigation started (performance.now()), frames the frames drawn (every
// 30th counted), musicPlaying whether the music still plays, and the other
// fields say what opened and what did not. The page's title changes when the
// first frame is drawn, too.
//
// usage (as the page's arguments, which tools/web/build-floor.sh sets):
//   corvanel-web-floor PICTURE.bmp SOUND.wav MUSIC.ogg FONT.ttf
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int FontPoints = 11;
constexpr const char* FloorText = "Corvanel floor page: one picture, one sound, one track, one line of text";

struct Floor {
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Frame = nullptr;
    SDL_Surface* Picture = nullptr; // RGB565, as the game's back buffer
    SDL_Texture* Text = nullptr;
    SDL_Rect TextPlace{};
    bool FirstDrawn = false;
    int Frames = 0;
};

Floor floor_;

// Sets field NAME of window.corvanelFloor to the text VALUE.
void Report(const char* name, const std::string& value)
{
    EM_ASM(
        {
            window.corvanelFloor = window.corvanelFloor || {};
            window.corvanelFloor[UTF8ToString($0)] = UTF8ToString($1);
        },
        name, value.c_str());
}

std::string Failure(const char* what)
{
    return std::string("failed: ") + what + ": " + SDL_GetError();
}

void DrawFrame()
{
    Floor& floor = floor_;
    SDL_UpdateTexture(floor.Frame, nullptr, floor.Picture->pixels, floor.Picture->pitch);
    SDL_SetRenderDrawColor(floor.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(floor.Renderer);
    SDL_RenderCopy(floor.Renderer, floor.Frame, nullptr, nullptr);
    if (floor.Text != nullptr)
        SDL_RenderCopy(floor.Renderer, floor.Text, nullptr, &floor.TextPlace);
    SDL_RenderPresent(floor.Renderer);
    if (!floor.FirstDrawn) {
        floor.FirstDrawn = true;
        EM_ASM({
            window.corvanelFloor = window.corvanelFloor || {};
            window.corvanelFloor.firstFrame = performance.now();
            document.title = "Corvanel floor: first frame drawn";
        });
    }
    // Every half second at 60 frames a second: the frames drawn so far, and
    // whether the music still plays (a track its decoder gave up on stops).
    if (++floor.Frames % 30 == 0) {
        EM_ASM({
            window.corvanelFloor.frames = $0;
            window.corvanelFloor.musicPlaying = $1 != 0;
        }, floor.Frames, Mix_PlayingMusic());
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

// The picture, converted once to the texture's format, as the game converts
// its pictures when it loads them.
bool LoadPicture(const char* path)
{
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr) {
        Report("picture", Failure(path));
        return false;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 16, SDL_PIXELFORMAT_RGB565);
    if (frame == nullptr) {
        SDL_FreeSurface(loaded);
        Report("picture", Failure("a surface"));
        return false;
    }
    SDL_FillRect(frame, nullptr, 0);
    SDL_Rect place{0, 0, loaded->w, loaded->h};
    SDL_BlitSurface(loaded, nullptr, frame, &place);
    Report("picture", std::string(path) + " " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h));
    SDL_FreeSurface(loaded);
    floor_.Picture = frame;
    return true;
}

void LoadText(const char* fontPath)
{
    if (TTF_Init() != 0) {
        Report("text", Failure("TTF_Init"));
        return;
    }
    TTF_Font* font = TTF_OpenFont(fontPath, FontPoints);
    if (font == nullptr) {
        Report("text", Failure(fontPath));
        return;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, FloorText, SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (line == nullptr) {
        Report("text", Failure("TTF_RenderUTF8_Blended"));
        return;
    }
    floor_.Text = SDL_CreateTextureFromSurface(floor_.Renderer, line);
    floor_.TextPlace = SDL_Rect{8, Height - line->h - 8, line->w, line->h};
    SDL_FreeSurface(line);
    Report("text", floor_.Text != nullptr ? FloorText : Failure("the text's texture"));
}

// The mixer as the game opens it (CD rate, 16-bit stereo, 1024-sample
// chunks); a page without sound plays on.
void StartSound(const char* soundPath, const char* musicPath)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Report("audio", Failure("SDL_INIT_AUDIO"));
        return;
    }
    const int formats = Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Report("audio", Failure("Mix_OpenAudio"));
        return;
    }
    Report("audio", std::string("open, ") + SDL_GetCurrentAudioDriver() +
                        ((formats & MIX_INIT_OGG) != 0 ? ", Ogg Vorbis" : ", no Ogg Vorbis"));
    Mix_Chunk* sound = Mix_LoadWAV(soundPath);
    if (sound == nullptr || Mix_PlayChannel(-1, sound, 0) < 0)
        Report("sound", Failure(soundPath));
    else
        Report("sound", std::string("playing ") + soundPath);
    Mix_Music* music = Mix_LoadMUS(musicPath);
    if (music == nullptr || Mix_PlayMusic(music, -1) != 0)
        Report("music", Failure(musicPath));
    else
        Report("music", std::string("playing ") + musicPath);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PICTURE.bmp SOUND.wav MUSIC.ogg FONT.ttf\n", argc > 0 ? argv[0] : "floor");
        Report("error", "wrong arguments");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Report("error", Failure("SDL_Init"));
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // ?renderer=software (or another of SDL's render drivers) in the page's
    // address chooses the renderer, to measure one against the other.
    char* renderer = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT({
        const chosen = new URLSearchParams(location.search).get("renderer") || "";
        const size = lengthBytesUTF8(chosen) + 1;
        const text = _malloc(size);
        stringToUTF8(chosen, text, size);
        return text;
    })));
    if (renderer != nullptr && renderer[0] != '\0')
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
    std::free(renderer);
    SDL_Window* window = SDL_CreateWindow("Corvanel floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width,
                                          Height, 0);
    if (window == nullptr) {
        Report("error", Failure("SDL_CreateWindow"));
        return 1;
    }
    floor_.Renderer = SDL_CreateRenderer(window, -1, 0);
    if (floor_.Renderer == nullptr) {
        Report("error", Failure("SDL_CreateRenderer"));
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(floor_.Renderer, &info);
    Report("renderer", info.name != nullptr ? info.name : "unknown");
    floor_.Frame = SDL_CreateTexture(floor_.Renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    if (floor_.Frame == nullptr) {
        Report("error", Failure("SDL_CreateTexture"));
        return 1;
    }
    if (!LoadPicture(argv[1]))
        return 1;
    LoadText(argv[4]);
    StartSound(argv[2], argv[3]);
    // The browser calls the frame at its own pace, once per animation frame;
    // main does not return to the program's end.
    emscripten_set_main_loop(DrawFrame, 0, 1);
    return 0;
}
