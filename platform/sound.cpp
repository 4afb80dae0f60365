#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

// CD rate, 16-bit stereo; 1024-sample chunks keep the delay between a
// collected item and its sound below a frame and a half.
constexpr int MixerRate = 44100;
constexpr int MixerChannels = 2;
constexpr int MixerChunkSamples = 1024;
// Six sounds, each on a channel of its own, with room to spare.
constexpr int MixerVoices = 8;

bool AudioOpen()
{
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

// The mixer converts a sound into a buffer sized for the widest step of its
// conversion (a mono 16-bit sound goes through 32-bit float stereo: four
// times its size) and keeps that buffer; the sound itself takes half of it.
// A buffer of the sound's own size holds the same bytes.
void KeepOnlyTheSound(Mix_Chunk& chunk)
{
    if (chunk.allocated == 0 || chunk.abuf == nullptr || chunk.alen == 0)
        return;
    auto* fitted = static_cast<Uint8*>(SDL_malloc(chunk.alen));
    if (fitted == nullptr)
        return;
    SDL_memcpy(fitted, chunk.abuf, chunk.alen);
    SDL_free(chunk.abuf);
    chunk.abuf = fitted;
}

} // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open()
{
    auto device = std::make_unique<SoundDevice>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return device;
    if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, MixerChannels, MixerChunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    Mix_AllocateChannels(MixerVoices);
    device->opened_ = true;
    return device;
}

SoundDevice::~SoundDevice()
{
    if (!opened_)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::PauseAll()
{
    if (opened_)
        Mix_Pause(-1);
}

void SoundDevice::ResumeAll()
{
    if (opened_)
        Mix_Resume(-1);
}

Sample::~Sample()
{
    Clear();
}

bool Sample::Load(const std::string& path, int channel)
{
    Clear();
    channel_ = channel;
    chunk_ = Mix_LoadWAV(path.c_str());
    if (chunk_ == nullptr)
        return false;
    KeepOnlyTheSound(*chunk_);
    Mix_VolumeChunk(chunk_, MIX_MAX_VOLUME);
    return true;
}

void Sample::Play()
{
    ++PlayRequests;
    if (chunk_ == nullptr || !AudioOpen())
        return;
    // One voice: while the sound is still going, a new request is dropped
    // rather than cutting it off (two items collected in quick succession
    // give one sound).
    if (Mix_Playing(channel_))
        return;
    Mix_Volume(channel_, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel_, chunk_, 0) == channel_)
        ++PlaysStarted;
}

void Sample::Clear()
{
    if (chunk_ == nullptr)
        return;
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}
