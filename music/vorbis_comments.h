#pragma once

#include <optional>
#include <string>
#include <string_view>

// The comments of an Ogg Vorbis file (NAME=value, the names in any case),
// read from the bytes of its first pages: where a track's rendition names
// the MIDI file it renders. Bytes alone, since a player may put any file
// in the music's folder.

// The value of the Vorbis comment `tag` (its name in any case) in the first
// logical stream of the Ogg Vorbis bytes `ogg`, of which the start is enough;
// nothing when the bytes are no Ogg Vorbis, are cut short before the
// comments, or hold no such comment.
std::optional<std::string> VorbisCommentValue(std::string_view ogg, std::string_view tag);
