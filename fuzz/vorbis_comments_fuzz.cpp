// Feeds arbitrary bytes to the reader of Vorbis comments, as a file a
// player put in the music's folder beside a track. Whatever the bytes hold,
// nothing is read outside them, a comment's value is shorter than the bytes
// it came from, and the start of the bytes gives the same value or none (a
// rendition's head is all the game reads of it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "music/vorbis_comments.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "Vorbis comments fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view ogg(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> value = VorbisCommentValue(ogg, "CORVANEL_MIDI_XXH3");
    if (!value)
        return 0;
    Require(value->size() < size, "a comment longer than the bytes it came from");
    const std::optional<std::string> fromStart = VorbisCommentValue(ogg.substr(0, size / 2), "corvanel_midi_xxh3");
    Require(!fromStart || *fromStart == *value, "the start of the bytes gives another value");
    return 0;
}
