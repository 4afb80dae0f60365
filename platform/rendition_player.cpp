#include "platform/rendition_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/file_reading.h"
#include "platform/track_rendition.h"

namespace {

// A rendition of a few minutes of music is a few megabytes; a file far
// larger is not one of them, and is not read into memory.
constexpr std::uint64_t MostRenditionBytes = 64ull << 20;

} // namespace

RenditionPlayer::~RenditionPlayer()
{
    Close();
}

bool RenditionPlayer::Open(const std::string& path, std::string_view midiBytes)
{
    Close();
    if (!ReadWholeFile(path, bytes_, MostRenditionBytes).Ok() || !RenditionOf(bytes_, midiBytes)) {
        bytes_.clear();
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (source != nullptr)
        music_ = Mix_LoadMUSType_RW(source, MUS_OGG, 1);
    if (music_ == nullptr)
        bytes_.clear();
    return music_ != nullptr;
}

void RenditionPlayer::PlayFromStart(bool paused)
{
    if (music_ == nullptr)
        return;
    Mix_PlayMusic(music_, 1);
    if (paused)
        Mix_PauseMusic();
}

void RenditionPlayer::Stop()
{
    if (music_ != nullptr)
        Mix_HaltMusic();
}

void RenditionPlayer::Close()
{
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
}
