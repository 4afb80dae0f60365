#pragma once

#include <string>
#include <string_view>

struct _Mix_Music;
struct MixerFunctions;

// Plays a track's rendition (music_engine/track_rendition.h) on the mixer's
// music channel, once through, as the synthesiser plays the track itself.
class RenditionPlayer {
public:
    // Plays through `mixer`, whose device is open.
    explicit RenditionPlayer(const MixerFunctions& mixer) : mixer_(mixer) {}
    ~RenditionPlayer();
    RenditionPlayer(const RenditionPlayer&) = delete;
    RenditionPlayer& operator=(const RenditionPlayer&) = delete;

    // Closes what is open and opens the rendition at `path` of the MIDI file
    // whose bytes are `midiBytes`. False, with nothing open, when there is no
    // rendition there, when it renders another file, or when the mixer
    // cannot read it.
    bool Open(const std::string& path, std::string_view midiBytes);
    bool IsOpen() const { return music_ != nullptr; }
    // From its start; a rendition started in the pause waits at its start
    // for the pause to end.
    void PlayFromStart(bool paused);
    // After the sound device was lost and opened again (the mixer halted its
    // music with it): goes on from where it stood.
    void PlayOn(bool paused);
    void Stop();
    void Close();

private:
    const MixerFunctions& mixer_;
    _Mix_Music* music_ = nullptr; // read from its file as it plays
};
