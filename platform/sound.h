#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

// The sound device: SDL2_mixer on the default audio output. A device that
// cannot be opened leaves the game silent.
class SoundDevice {
public:
    static std::unique_ptr<SoundDevice> Open();
    ~SoundDevice();
    bool Opened() const { return opened_; }
    // Holds every sound effect where it is, and lets them all go on from there.
    void PauseAll();
    void ResumeAll();

private:
    bool opened_ = false;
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
    int channel_ = 0;
};
