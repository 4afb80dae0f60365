// The Vorbis comments read from the head of an Ogg Vorbis file, on bytes
// laid out as an encoder lays them, and on every way they can fail to be.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "music/ogg_fixture.h"
#include "music/vorbis_comments.h"

namespace {

struct Case {
    const char* what;
    std::string ogg;
    // No value means the comment was not found or the bytes could not be read; an empty string
    // means the comment is there with nothing after its equals sign.
    std::optional<std::string> value;
};

TEST(VorbisComments, AValueIsReadFromTheCommentsOfTheFirstStream)
{
    // Ends in the equals sign, so text appended to it is the value; the lookup below passes the
    // name without it.
    const std::string tag = "CORVANEL_MIDI_XXH3=";
    const std::string comment = CommentHeader({"TITLE=menu", tag + "0123456789abcdef"});
    // Long enough to push the tagged comment past the first 510 bytes of the header, so it can
    // only be found by reading on into the second page.
    const std::string longVendor(600, 'v');
    const std::string spanning = CommentHeader({tag + "feed"}, longVendor);
    // An Ogg packet goes on after a segment of exactly 255 bytes and ends at a shorter one. Two
    // full segments, 510 bytes, therefore let the page break fall inside the packet.
    const std::string cutAt255 = spanning.substr(0, 510);
    // Pages belong together by their stream number: 7 is the stream read, and 9 a stranger whose
    // comment must not be taken. Lengths such as 0xFFFFFFF0 would wrap round if added to a
    // position in 32 bits.
    const Case cases[] = {
        {"among other comments", OggVorbisHead({"TITLE=menu", tag + "0123456789abcdef"}), "0123456789abcdef"},
        {"its name in another case", OggVorbisHead({"corvanel_midi_xxh3=abc"}), "abc"},
        {"an empty value", OggVorbisHead({tag}), ""},
        {"no such comment", OggVorbisHead({"TITLE=menu", "CORVANEL_MIDI=abc"}), std::nullopt},
        {"a comment without a name", OggVorbisHead({"=abc", "CORVANEL_MIDI_XXH3"}), std::nullopt},
        {"the comments across two pages", Page(7, Identification) + Page(7, cutAt255, false)
                                               + Page(7, spanning.substr(510)),
         "feed"},
        {"another stream's page between", Page(7, Identification) + Page(9, CommentHeader({tag + "other"}))
                                               + Page(7, CommentHeader({tag + "mine"})),
         "mine"},
        {"cut short inside the comments", (Page(7, Identification) + Page(7, comment)).substr(0, 80), std::nullopt},
        {"a comment longer than its header", Page(7, Identification)
                                                 + Page(7, std::string("\x03vorbis", 7) + LittleEndian32(0)
                                                               + LittleEndian32(1) + LittleEndian32(0xFFFFFFF0u) + tag),
         std::nullopt},
        {"a vendor longer than its header", Page(7, Identification)
                                                + Page(7, std::string("\x03vorbis", 7) + LittleEndian32(0x7FFFFFFFu)),
         std::nullopt},
        {"more comments than there are", Page(7, Identification)
                                             + Page(7, std::string("\x03vorbis", 7) + LittleEndian32(0)
                                                           + LittleEndian32(1000000)),
         std::nullopt},
        {"no identification header first", Page(7, CommentHeader({tag + "abc"})) + Page(7, Identification),
         std::nullopt},
        {"not Ogg", "RIFF" + std::string(100, '\0'), std::nullopt},
        {"nothing", "", std::nullopt},
        {"a page header alone", Page(7, Identification).substr(0, 27), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VorbisCommentValue(c.ogg, "CORVANEL_MIDI_XXH3"), c.value);
    }
}

} // namespace
