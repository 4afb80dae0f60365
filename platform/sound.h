#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
struct MixerFunctions;

// The sound device: SDL2_mixer on the default audio output. A device that
// cannot be opened leaves the game silent.
//
// A device lost while the game runs (the sound server stopped or
// restarted, the headphones pulled out) is opened again as soon as it is
// back: ReopenIfLost, called every frame, tries every few seconds, on a thread
// of its own so that no frame waits for the sound server. Meanwhile the
// sounds are silent and the game plays on.
class SoundDevice {
public:
    static std::unique_ptr<SoundDevice> Open();
    ~SoundDevice();
    bool Opened() const { return opened_; }
    // Holds every sound effect where it is, and lets them all go on from there.
    void PauseAll();
    void ResumeAll();

    // Goes on trying to open a lost device again, and returns true in the
    // frame it is open again: the music player then joins the mixer again
    // (MusicPlayer::JoinMixer).
    bool ReopenIfLost();
    // Whether the device is lost and not yet opened again.
    bool Lost() const;
    // Waits for a try to open it again that is under way (before the music
    // player goes: it must not be joined to a mixer that is being opened).
    void SettleReopening();
    // How often it has been opened again.
    int Reopened() const { return reopened_; }

    struct Reopener;

private:
    bool TryReopening(bool waitForTry);
    bool opened_ = false;
    bool paused_ = false;
    int reopened_ = 0;
    std::unique_ptr<Reopener> reopener_;
};

// A sound effect with one voice, on a mixer channel of its own: a play
// request while it is still sounding is dropped, and the sound that is
// playing goes on.
class Sample {
public:
    Sample() = default;
    ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    // Reads a WAVE file whole; on failure the sample stays empty.
    bool Load(const std::string& path, int channel);
    void Play();
    bool Empty() const { return chunk_ == nullptr; }
    void Clear();

    // How often the game asked for the sound, and how often it started.
    int PlayRequests = 0;
    int PlaysStarted = 0;

private:
    Mix_Chunk* chunk_ = nullptr;
    const MixerFunctions* mixer_ = nullptr; // the mixer that loaded it
    int channel_ = 0;
};
