#include "platform/sound.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "base/side_thread.h"
#include "files/file_reading.h"
#include "platform/mixer_library.h"

namespace {

// CD rate, 16-bit stereo; 1024-sample chunks keep the delay between a
// collected item and its sound below a frame and a half.
constexpr int MixerRate = 44100;
constexpr int MixerChannels = 2;
constexpr int MixerChunkSamples = 1024;
// A sound of the game lasts a second or two; a file far bigger than that is
// no sound of the game's.
constexpr std::uint64_t MostSoundBytes = 16 * 1024 * 1024;
// Six sounds, each on a channel of its own, with room to spare.
constexpr int MixerVoices = 8;

// How long a lost device waits between two tries to open it again: the
// server is back within this of its return, and a server that stays away
// costs a failed try this seldom.
constexpr Uint64 ReopenEveryMs = 2000;

// The mixer may be used: off from the frame that sees the device lost until
// it is open again, while the reopening thread closes and opens it.
std::atomic<bool> MixerReady{false};
// The output device SDL has told of losing (SDL_AUDIODEVICEREMOVED, from
// SDL's audio thread), and the device the mixer has open.
std::atomic<bool> DeviceLost{false};
std::atomic<SDL_AudioDeviceID> MixerDevice{0};

bool AudioOpen(const MixerFunctions& mixer)
{
    return MixerReady.load(std::memory_order_acquire) && mixer.Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

// SDL_mixer keeps the id of the device it opened to itself; it is the one
// output device that is playing.
SDL_AudioDeviceID FindMixerDevice()
{
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return id;
    }
    return 0;
}

int SDLCALL WatchForLostDevice(void*, SDL_Event* event)
{
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
        event->adevice.which == MixerDevice.load())
        DeviceLost.store(true);
    return 0;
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

// What reopening a lost device needs to know, and the thread that does it.
struct SoundDevice::Reopener {
    explicit Reopener(const MixerFunctions& library) : mixer(library) {}
    const MixerFunctions& mixer;
    // The mixer's format as first opened: the sounds are held converted to
    // it, and the synthesiser renders for it, so it is asked for exactly.
    int rate = MixerRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = MixerChannels;
    // The audio driver that worked at start ("pulseaudio", "alsa", ...):
    // only that one is tried again, so that a try never falls through to
    // one that would block or play elsewhere.
    std::string driver;
    bool closed = false;
    Uint64 nextTry = 0;
    SideThread worker;
    std::atomic<bool> done{false};
    bool opened = false;

    ~Reopener()
    {
        worker.Join();
    }

    // On the worker thread; the main thread keeps off the mixer meanwhile.
    void Try()
    {
        if (!closed) {
            mixer.Mix_HaltChannel(-1);
            mixer.Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            closed = true;
        }
        opened = false;
        const std::string wanted = SDL_GetHint(SDL_HINT_AUDIODRIVER) ? SDL_GetHint(SDL_HINT_AUDIODRIVER) : "";
        if (!driver.empty())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, wanted.empty() ? nullptr : wanted.c_str());
        if (started) {
            if (mixer.Mix_OpenAudioDevice(rate, format, channels, MixerChunkSamples, nullptr, 0) == 0) {
                mixer.Mix_AllocateChannels(MixerVoices);
                MixerDevice.store(FindMixerDevice());
                DeviceLost.store(false);
                opened = true;
                closed = false;
            } else {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
        done.store(true, std::memory_order_release);
    }
};

std::unique_ptr<SoundDevice> SoundDevice::Open()
{
    auto device = std::make_unique<SoundDevice>();
    const MixerFunctions* mixer = MixerLibrary();
    if (mixer == nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return device;
    if (mixer->Mix_OpenAudio(MixerRate, AUDIO_S16SYS, MixerChannels, MixerChunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    mixer->Mix_AllocateChannels(MixerVoices);
    device->opened_ = true;
    device->reopener_ = std::make_unique<Reopener>(*mixer);
    Reopener& reopener = *device->reopener_;
    mixer->Mix_QuerySpec(&reopener.rate, &reopener.format, &reopener.channels);
    if (const char* driver = SDL_GetCurrentAudioDriver())
        reopener.driver = driver;
    MixerDevice.store(FindMixerDevice());
    DeviceLost.store(false);
    SDL_AddEventWatch(WatchForLostDevice, nullptr);
    MixerReady.store(true, std::memory_order_release);
    return device;
}

SoundDevice::~SoundDevice()
{
    if (!opened_)
        return;
    SDL_DelEventWatch(WatchForLostDevice, nullptr);
    reopener_->worker.Join();
    MixerReady.store(false);
    if (reopener_->closed)
        return;
    reopener_->mixer.Mix_HaltChannel(-1);
    reopener_->mixer.Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::PauseAll()
{
    paused_ = true;
    if (opened_ && MixerReady.load())
        reopener_->mixer.Mix_Pause(-1);
}

void SoundDevice::ResumeAll()
{
    paused_ = false;
    if (opened_ && MixerReady.load())
        reopener_->mixer.Mix_Resume(-1);
}

void SoundDevice::SettleReopening()
{
    if (opened_ && reopener_->worker.Joinable())
        TryReopening(true);
}

bool SoundDevice::Lost() const
{
    return opened_ && !MixerReady.load();
}

bool SoundDevice::ReopenIfLost()
{
    return opened_ && TryReopening(false);
}

bool SoundDevice::TryReopening(bool waitForTry)
{
    Reopener& reopener = *reopener_;
    if (reopener.worker.Joinable()) {
        if (!waitForTry && !reopener.done.load(std::memory_order_acquire))
            return false; // still trying: the frame goes on without sound
        reopener.worker.Join();
        if (reopener.opened) {
            ++reopened_;
            if (paused_)
                reopener.mixer.Mix_Pause(-1);
            MixerReady.store(true, std::memory_order_release);
            return true;
        }
        reopener.nextTry = SDL_GetTicks64() + ReopenEveryMs;
        return false;
    }
    if (MixerReady.load() && !DeviceLost.load())
        return false;
    // From here until it is open again, nothing of the game touches the mixer.
    MixerReady.store(false);
    if (SDL_GetTicks64() < reopener.nextTry)
        return false;
    reopener.done.store(false);
    reopener.worker.Start([&reopener] { reopener.Try(); });
    return false;
}

Sample::~Sample()
{
    Clear();
}

bool Sample::Load(const std::string& path, int channel)
{
    Clear();
    channel_ = channel;
    // Without the mixer there is no device to play it on.
    const MixerFunctions* mixer = MixerLibrary();
    if (mixer == nullptr)
        return false;
    // Read by the game's own reader, which takes only a regular file and
    // never waits on one: the mixer's would wait on a pipe for good.
    std::string bytes;
    if (!ReadWholeFile(path, bytes, MostSoundBytes).Ok())
        return false;
    chunk_ = mixer->Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk_ == nullptr)
        return false;
    mixer_ = mixer;
    KeepOnlyTheSound(*chunk_);
    mixer->Mix_VolumeChunk(chunk_, MIX_MAX_VOLUME);
    return true;
}

void Sample::Play()
{
    ++PlayRequests;
    if (chunk_ == nullptr || !AudioOpen(*mixer_))
        return;
    // One voice: while the sound is still going, a new request is dropped
    // rather than cutting it off (two items collected in quick succession
    // give one sound).
    if (mixer_->Mix_Playing(channel_))
        return;
    mixer_->Mix_Volume(channel_, MIX_MAX_VOLUME);
    if (mixer_->Mix_PlayChannel(channel_, chunk_, 0) == channel_)
        ++PlaysStarted;
}

void Sample::Clear()
{
    if (chunk_ == nullptr)
        return;
    mixer_->Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}
