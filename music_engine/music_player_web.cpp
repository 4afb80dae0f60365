// The page's music player: every track of the game comes with its
// rendition, which plays through the mixer's music channel
// (music_engine/rendition_player.h). A page has no synthesiser: a MIDI file
// without its rendition is silent there, and the player keeps its state as
// everywhere.
#include "music_engine/music_player.h"

#include <cstring>

#include "platform/mixer_library.h"

struct MusicPlayer::Synth {};
struct MusicPlayer::SystemSynth {};

// Nothing renders into the mixer but the renditions.
void MusicPlayer::JoinSynthToMixer() {}

bool MusicPlayer::RendersIntoMixer()
{
    return false;
}

std::string MusicPlayer::FindSoundfont()
{
    return "";
}

std::unique_ptr<MusicPlayer> MusicPlayer::Create(bool withSynth, const std::vector<std::string>& tracks)
{
    return Create(withSynth, std::string(), tracks);
}

std::unique_ptr<MusicPlayer> MusicPlayer::Create(bool withSynth, const std::string&, const std::vector<std::string>&)
{
    std::unique_ptr<MusicPlayer> music(new MusicPlayer);
    // Without an open audio device the player keeps only its state.
    const MixerFunctions* mixer = withSynth ? MixerLibrary() : nullptr;
    if (mixer == nullptr || mixer->Mix_QuerySpec(nullptr, nullptr, nullptr) == 0)
        return music;
    music->mixer_ = mixer;
    music->rendition_ = std::make_unique<RenditionPlayer>(*mixer);
    return music;
}

MusicPlayer::~MusicPlayer() = default;

// A track without its rendition: silence.
void MusicPlayer::StartTrack(std::string) {}

void MusicPlayer::StopTrack() {}

void MusicPlayer::ReplayTrack() {}

void MusicPlayer::CloseTrack() {}

void MusicPlayer::HandMixerToRendition() {}

// The rendition holds where it is.
void MusicPlayer::Pause()
{
    paused_ = true;
    if (playsRendition_)
        mixer_->Mix_PauseMusic();
}

void MusicPlayer::Resume()
{
    paused_ = false;
    if (playsRendition_)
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
