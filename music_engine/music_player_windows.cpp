#include "music_engine/music_player.h"

#include <SDL.h>

#include <cstring>

#include "platform/mixer_library.h"

// Windows' General MIDI synthesiser, reached through SDL2_mixer's native
// MIDI: the mixer hands it the track's notes and it sounds them on its own,
// beside the mixer's output. One track at a time, as the mixer has one music
// channel.
struct MusicPlayer::SystemSynth {
    explicit SystemSynth(const MixerFunctions& library) : mixer(library) {}
    const MixerFunctions& mixer;
    Mix_Music* music = nullptr;

    ~SystemSynth() { Close(); }

    // A track the system cannot play (no MIDI device) stays silent; the
    // player's state does not depend on it.
    void Open(const std::string& bytes)
    {
        Close();
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (source != nullptr)
            music = mixer.Mix_LoadMUSType_RW(source, MUS_MID, 1);
    }
    // Once through, from the first note; a track started in the pause
    // waits at its first note for the pause to end.
    void PlayFromStart(bool paused)
    {
        if (music == nullptr)
            return;
        mixer.Mix_PlayMusic(music, 1);
        if (paused)
            mixer.Mix_PauseMusic();
    }
    void Stop()
    {
        if (music != nullptr)
            mixer.Mix_HaltMusic();
    }
    void Close()
    {
        if (music == nullptr)
            return;
        mixer.Mix_HaltMusic();
        mixer.Mix_FreeMusic(music);
        music = nullptr;
    }
};

// Only the Linux player has a synthesiser of its own.
struct MusicPlayer::Synth {};

// Windows' own synthesiser plays outside the mixer: it goes on by itself.
void MusicPlayer::JoinSynthToMixer() {}

bool MusicPlayer::RendersIntoMixer()
{
    return false;
}

// No soundfont: Windows brings its own instruments.
std::string MusicPlayer::FindSoundfont()
{
    return "";
}

std::unique_ptr<MusicPlayer> MusicPlayer::Create(bool withSynth, const std::vector<std::string>& tracks)
{
    return Create(withSynth, std::string(), tracks);
}

// The system's synthesiser holds its own instruments: the tracks change nothing.
std::unique_ptr<MusicPlayer> MusicPlayer::Create(bool withSynth, const std::string&, const std::vector<std::string>&)
{
    std::unique_ptr<MusicPlayer> music(new MusicPlayer);
    // Without an open audio device the player keeps only its state.
    const MixerFunctions* mixer = withSynth ? MixerLibrary() : nullptr;
    if (mixer == nullptr || mixer->Mix_QuerySpec(nullptr, nullptr, nullptr) == 0)
        return music;
    // The mixer's MIDI goes to the system's synthesiser.
    SDL_SetHint("SDL_NATIVE_MUSIC", "1");
    music->mixer_ = mixer;
    music->systemSynth_ = std::make_unique<SystemSynth>(*mixer);
    music->rendition_ = std::make_unique<RenditionPlayer>(*mixer);
    return music;
}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::StartTrack(std::string bytes)
{
    if (systemSynth_ == nullptr)
        return;
    systemSynth_->Open(bytes);
    systemSynth_->PlayFromStart(paused_);
}

void MusicPlayer::StopTrack()
{
    if (systemSynth_ != nullptr)
        systemSynth_->Stop();
}

void MusicPlayer::ReplayTrack()
{
    if (systemSynth_ != nullptr)
        systemSynth_->PlayFromStart(paused_);
}

void MusicPlayer::CloseTrack()
{
    if (systemSynth_ != nullptr)
        systemSynth_->Close();
}

// The rendition and the system's synthesiser both play on the mixer's
// music channel, one at a time: nothing to hand over.
void MusicPlayer::HandMixerToRendition() {}

// The system's synthesiser holds the track where it is.
void MusicPlayer::Pause()
{
    paused_ = true;
    if (systemSynth_ != nullptr)
        mixer_->Mix_PauseMusic();
}

void MusicPlayer::Resume()
{
    paused_ = false;
    if (systemSynth_ != nullptr)
        mixer_->Mix_ResumeMusic();
}

bool MusicPlayer::SoundfontReady() const
{
    return false;
}

bool MusicPlayer::SoundfontWanted() const
{
    return false;
}

bool MusicPlayer::SynthesiserMade() const
{
    return false;
}

void MusicPlayer::WaitForSoundfont() {}

int MusicPlayer::LoadedPresets() const
{
    return -1;
}

void MusicPlayer::Render(uint8_t* stream, int length)
{
    std::memset(stream, 0, static_cast<size_t>(length));
}

int MusicPlayer::CurrentTick() const
{
    return -1;
}

bool MusicPlayer::SynthesisedTrackDone() const
{
    return false;
}
