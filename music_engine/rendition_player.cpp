#include "music_engine/rendition_player.h"

#include <SDL.h>

#include <climits>
#include <cstdio>

#include "files/file_reading.h"
#include "music_engine/track_rendition.h"
#include "platform/mixer_library.h"

namespace {

// The start of a rendition holds its Vorbis comments: the fingerprint is
// read from there, and the rest is read by the mixer as it plays, so that a
// track's few megabytes of sound never sit in memory whole.
constexpr size_t HeadBytes = 64 * 1024;

// SDL's reading of a file the game opened itself (files/file_reading.h,
// which reads wide names on Windows).
Sint64 FileSize(SDL_RWops* source)
{
    std::FILE* file = static_cast<std::FILE*>(source->hidden.unknown.data1);
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(file);
    std::fseek(file, at, SEEK_SET);
    return size;
}

Sint64 FileSeek(SDL_RWops* source, Sint64 offset, int whence)
{
    std::FILE* file = static_cast<std::FILE*>(source->hidden.unknown.data1);
    const int origin = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (offset < LONG_MIN || offset > LONG_MAX || std::fseek(file, static_cast<long>(offset), origin) != 0)
        return SDL_SetError("cannot seek in the rendition");
    return std::ftell(file);
}

size_t FileRead(SDL_RWops* source, void* buffer, size_t size, size_t count)
{
    return std::fread(buffer, size, count, static_cast<std::FILE*>(source->hidden.unknown.data1));
}

size_t FileWrite(SDL_RWops*, const void*, size_t, size_t)
{
    return 0;
}

int FileClose(SDL_RWops* source)
{
    const int closed = std::fclose(static_cast<std::FILE*>(source->hidden.unknown.data1));
    SDL_FreeRW(source);
    return closed == 0 ? 0 : -1;
}

// Reads the file through `file`, closing it when the mixer is done with it.
SDL_RWops* ReaderOf(std::FILE* file)
{
    SDL_RWops* source = SDL_AllocRW();
    if (source == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    source->size = FileSize;
    source->seek = FileSeek;
    source->read = FileRead;
    source->write = FileWrite;
    source->close = FileClose;
    source->type = SDL_RWOPS_UNKNOWN;
    source->hidden.unknown.data1 = file;
    return source;
}

} // namespace

RenditionPlayer::~RenditionPlayer()
{
    Close();
}

bool RenditionPlayer::Open(const std::string& path, std::string_view midiBytes)
{
    Close();
    std::FILE* file = OpenToRead(path);
    if (file == nullptr)
        return false;
    std::string head(HeadBytes, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (!RenditionOf(head, midiBytes) || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    if (SDL_RWops* source = ReaderOf(file))
        music_ = mixer_.Mix_LoadMUSType_RW(source, MUS_OGG, 1);
    return music_ != nullptr;
}

void RenditionPlayer::PlayFromStart(bool paused)
{
    if (music_ == nullptr)
        return;
    mixer_.Mix_PlayMusic(music_, 1);
    if (paused)
        mixer_.Mix_PauseMusic();
}

void RenditionPlayer::PlayOn(bool paused)
{
    if (music_ == nullptr)
        return;
    const double at = mixer_.Mix_GetMusicPosition(music_);
    mixer_.Mix_PlayMusic(music_, 1);
    if (at > 0)
        mixer_.Mix_SetMusicPosition(at);
    if (paused)
        mixer_.Mix_PauseMusic();
}

void RenditionPlayer::Stop()
{
    if (music_ != nullptr)
        mixer_.Mix_HaltMusic();
}

void RenditionPlayer::Close()
{
    if (music_ != nullptr) {
        mixer_.Mix_HaltMusic();
        mixer_.Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}
