/*
 * Checks that a rendition is tied to its track by a fingerprint of the track's bytes carried in a
 * tag of the Ogg header, and that its path is the track's with the last extension replaced by
 * .ogg.
 */
#include <gtest/gtest.h>

#include <string>

#include "music/ogg_fixture.h"
#include "music_engine/track_rendition.h"

namespace {

// A rendition stands for the very bytes it was rendered from: one changed
// byte, one byte more or less, and it is another file's.
TEST(TrackRendition, ARenditionMatchesOnlyTheFileItRenders)
{
    // The length 14 is given because the header holds zero bytes, and a plain C string would end
    // at the first.
    const std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk and the rest";
    const std::string rendition = OggVorbisHead({"CORVANEL_MIDI_XXH3=" + TrackFingerprint(midi)});
    EXPECT_TRUE(RenditionOf(rendition, midi));
    std::string changed = midi;
    changed[20] ^= 1;
    for (const std::string& other : {changed, midi + '\0', midi.substr(1), std::string()}) {
        EXPECT_NE(TrackFingerprint(other), TrackFingerprint(midi));
        EXPECT_FALSE(RenditionOf(rendition, other));
    }
    EXPECT_EQ(TrackFingerprint(midi).size(), 16u);
    EXPECT_FALSE(RenditionOf(OggVorbisHead({"TITLE=x"}), midi));
}

TEST(TrackRendition, TheRenditionLiesBesideItsTrack)
{
    // A dot in a folder name starts no extension, so music.d/track gets .ogg added.
    const std::pair<const char*, const char*> cases[] = {
        {"music/1.mid", "music/1.ogg"},
        {"C:\\Users\\Jos\xc3\xa9\\music\\menu.mid", "C:\\Users\\Jos\xc3\xa9\\music\\menu.ogg"},
        {"music.d/track", "music.d/track.ogg"},
        {"music/two.parts.midi", "music/two.parts.ogg"},
    };
    for (const auto& [track, rendition] : cases)
        EXPECT_EQ(RenditionPath(track), rendition) << track;
}

} // namespace
