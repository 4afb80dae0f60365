#pragma once

#include <optional>
#include <string>
#include <string_view>

// A track's rendition: the music of a MIDI file as the game's own
// synthesiser plays it, rendered at build time and kept as Ogg Vorbis beside
// the file (music/1.mid, music/1.ogg). It sounds the same on every system and
// costs no synthesiser when it plays. It names the MIDI file it renders by a
// fingerprint of that file's bytes in one of its Vorbis comments, so that a
// player who puts a MIDI file of their own in music/ hears that file, not the
// rendition of the one it replaced.

// The Vorbis comment that holds the fingerprint.
inline constexpr std::string_view RenditionTag = "CORVANEL_MIDI_XXH3";

// Where the rendition of the track at `trackPath` is: the same name, ending
// in .ogg instead of the track's ending.
std::string RenditionPath(const std::string& trackPath);

// The fingerprint of a MIDI file's bytes: 16 lowercase hexadecimal digits.
std::string TrackFingerprint(std::string_view midiBytes);

// Whether the Ogg Vorbis bytes `ogg` are the rendition of the MIDI file
// whose bytes are `midiBytes`: their comment `RenditionTag`
// (music/vorbis_comments.h) is its fingerprint.
bool RenditionOf(std::string_view ogg, std::string_view midiBytes);
