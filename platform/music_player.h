#pragma once

#include <memory>
#include <string>

// Plays one standard MIDI file at a time through one FluidSynth synthesiser
// with a General MIDI soundfont, mixed into SDL2_mixer's music hook. The
// soundfont is loaded once, on a thread of its own, so that start-up never
// waits for it; a track started earlier begins once it is there. A missing
// soundfont, file or audio device leaves the music silent; the player still
// keeps track of what it was asked to do.
class MusicPlayer {
public:
    // With `withSynth` false the player only keeps its state (tests, headless runs).
    static std::unique_ptr<MusicPlayer> Create(bool withSynth);
    ~MusicPlayer();

    // Remembers the file, closes what is open, opens the file and plays it
    // once from its beginning.
    void Start(const std::string& path);
    // Stops the open track; it stays open.
    void Stop();
    // Plays the open track again from its first note.
    void Replay();
    // Stops and closes all music.
    void CloseAll();

    const std::string& OpenFile() const { return openFile_; }
    bool HasOpenTrack() const { return !openFile_.empty(); }
    bool Playing() const { return playing_; }
    int Starts() const { return starts_; }
    int Replays() const { return replays_; }

    struct Synth;

private:
    MusicPlayer() = default;
    std::unique_ptr<Synth> synth_;
    std::string openFile_;
    bool playing_ = false;
    int starts_ = 0;
    int replays_ = 0;
};
