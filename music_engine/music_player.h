#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "music_engine/rendition_player.h"

struct MixerFunctions;

// Plays one standard MIDI file at a time through one FluidSynth synthesiser
// with a General MIDI soundfont, mixed into SDL2_mixer's music hook. The
// soundfont is loaded once, on a thread of its own, so that start-up never
// waits for it; a track started earlier begins once it is there. A missing
// soundfont, file or audio device leaves the music silent; the player still
// keeps track of what it was asked to do.
//
// Told the tracks it will play, the player holds only what of the
// soundfont they play: their presets, with the zones and samples their
// notes reach (music/track_presets.h), which sound exactly as from the
// whole soundfont; a track not among them may then play with missing
// instruments or notes. Without tracks, or when the soundfont or a track
// cannot be followed, it holds the whole soundfont.
//
// On Windows the system's own General MIDI synthesiser plays the tracks
// (SDL2_mixer's native MIDI), outside the mixer: there the player has no
// synthesiser of its own, no soundfont and nothing to render, and keeps the
// same state.
//
// A track with a rendition beside it (music_engine/track_rendition.h) plays
// from that instead, on every system, through the mixer's music channel: the
// same music as the synthesiser makes, without a synthesiser running. The
// synthesiser is made, and the soundfont loaded, only when a track has to be
// synthesised: the first time one without its rendition starts.
class MusicPlayer {
public:
    // With `withSynth` false the player only keeps its state (tests, headless
    // runs). `tracks` are the paths of every track it will be asked to play.
    static std::unique_ptr<MusicPlayer> Create(bool withSynth, const std::vector<std::string>& tracks = {});
    // The same with a soundfont of the caller's choosing.
    static std::unique_ptr<MusicPlayer> Create(bool withSynth, const std::string& soundfont,
                                               const std::vector<std::string>& tracks = {});
    // The soundfont the synthesiser loads: the first existing file named in
    // SDL_SOUNDFONTS (':' or ';' between names), else the system's General
    // MIDI soundfont; empty when there is none.
    static std::string FindSoundfont();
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
    // Holds the music where it is: the synthesiser renders nothing and its
    // track does not move on until Resume, which goes on from the same note.
    void Pause();
    void Resume();
    bool Paused() const { return paused_; }

    const std::string& OpenFile() const { return openFile_; }
    bool HasOpenTrack() const { return !openFile_.empty(); }
    bool Playing() const { return playing_; }
    int Starts() const { return starts_; }
    int Replays() const { return replays_; }

    // After the sound device was lost and opened again: the player's music
    // goes into the new mixer, on from the note it had reached.
    void JoinMixer();

    // Whether this system's player renders the music itself, into the
    // mixer's music hook (false on Windows).
    static bool RendersIntoMixer();
    // Whether the player can synthesise a track itself (it has an audio
    // device, on a system where RendersIntoMixer is true): it makes its
    // synthesiser once a track has to be synthesised.
    bool CanSynthesise() const { return synth_ != nullptr; }
    // Whether it has made that synthesiser: a track had to be synthesised,
    // or WaitForSoundfont was called. Music that all plays from its
    // renditions never makes it.
    bool SynthesiserMade() const;
    bool SoundfontReady() const;
    // Whether the soundfont has been asked for: a track had to be
    // synthesised, or WaitForSoundfont was called.
    bool SoundfontWanted() const;
    // Makes the synthesiser and loads the soundfont if no track has asked
    // for them yet, and waits until it has loaded or failed to load.
    void WaitForSoundfont();
    // How many presets the loaded soundfont holds (-1 before it is loaded,
    // or with no synthesiser of the player's own).
    int LoadedPresets() const;
    // What the mixer's music hook plays: the next `length` bytes of sound in
    // the mixer's format, silence until the soundfont is there.
    void Render(uint8_t* stream, int length);
    // How far the open track has played, in MIDI ticks (-1 with no synthesiser
    // or no track).
    int CurrentTick() const;
    // Whether the player's own synthesiser has played the open track to its
    // last event (false with no synthesiser or no track).
    bool SynthesisedTrackDone() const;
    // Whether the open track plays from its rendition.
    bool PlaysRendition() const { return playsRendition_; }

    struct Synth;
    struct SystemSynth;

private:
    MusicPlayer() = default;
    // What the system's player does for Start, Stop, Replay and CloseAll,
    // after the player's own state has been kept (music_player.cpp).
    void StartTrack(std::string bytes);
    void StopTrack();
    void ReplayTrack();
    void CloseTrack();
    // The synthesiser's part of JoinMixer, where it renders into the mixer.
    void JoinSynthToMixer();
    // Gives the mixer's music channel to the rendition player.
    void HandMixerToRendition();
    const MixerFunctions* mixer_ = nullptr; // with an audio device only
    std::unique_ptr<Synth> synth_;
    std::unique_ptr<RenditionPlayer> rendition_; // with an audio device only
    std::unique_ptr<SystemSynth> systemSynth_; // Windows' own, for the Windows player
    std::string openFile_;
    bool playing_ = false;
    bool paused_ = false;
    bool playsRendition_ = false;
    int starts_ = 0;
    int replays_ = 0;
};
