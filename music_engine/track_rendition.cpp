/*
 * Ties a rendition to its MIDI file by path and by content hash.
 */
#include "music_engine/track_rendition.h"

#include <xxhash.h>

#include <cstdio>

#include "music/vorbis_comments.h"

std::string RenditionPath(const std::string& trackPath)
{
    const size_t slash = trackPath.find_last_of("/\\");
    const size_t dot = trackPath.find_last_of('.');
    // A dot before the last slash belongs to a folder: music.d/1 becomes music.d/1.ogg.
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasEnding ? trackPath.substr(0, dot) : trackPath) + ".ogg";
}

std::string TrackFingerprint(std::string_view midiBytes)
{
    const unsigned long long hash = XXH3_64bits(midiBytes.data(), midiBytes.size());
    char digits[17];
    // Leading zeros are kept, since RenditionOf compares the digits as text.
    std::snprintf(digits, sizeof digits, "%016llx", hash);
    return digits;
}

bool RenditionOf(std::string_view ogg, std::string_view midiBytes)
{
    // A rendition without the tag never matches.
    const std::optional<std::string> fingerprint = VorbisCommentValue(ogg, RenditionTag);
    return fingerprint.has_value() && *fingerprint == TrackFingerprint(midiBytes);
}
