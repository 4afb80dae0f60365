#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "music_engine/track_rendition.h"

namespace {

std::string LittleEndian32(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// One Ogg page of stream `serial` holding `body`, laced as whole packets
// when `ends` (a packet of exactly 255 bytes then gets its empty end
// segment), else as the start of a packet that goes on in the next page.
std::string Page(uint32_t serial, const std::string& body, bool ends = true)
{
    std::string lacing;
    size_t left = body.size();
    while (left >= 255) {
        lacing += static_cast<char>(255);
        left -= 255;
    }
    if (ends)
        lacing += static_cast<char>(left);
    else
        EXPECT_EQ(left, 0u) << "a page that does not end its packet holds whole segments";
    std::string page = "OggS";
    page += '\0';                    // version
    page += '\0';                    // flags
    page += std::string(8, '\0');    // granule position
    page += LittleEndian32(serial);
    page += LittleEndian32(0);       // page number
    page += LittleEndian32(0);       // checksum, which the reader leaves to the decoder
    page += static_cast<char>(lacing.size());
    return page + lacing + body;
}

const std::string Identification = std::string("\x01vorbis", 7) + std::string(23, '\x02');

std::string CommentHeader(const std::vector<std::string>& comments, const std::string& vendor = "a test")
{
    std::string header = std::string("\x03vorbis", 7) + LittleEndian32(static_cast<uint32_t>(vendor.size())) + vendor;
    header += LittleEndian32(static_cast<uint32_t>(comments.size()));
    for (const std::string& comment : comments)
        header += LittleEndian32(static_cast<uint32_t>(comment.size())) + comment;
    return header;
}

std::string Rendition(const std::vector<std::string>& comments)
{
    return Page(7, Identification) + Page(7, CommentHeader(comments) + std::string("\x05vorbis", 7));
}

struct Case {
    const char* what;
    std::string ogg;
    std::optional<std::string> value;
};

TEST(TrackRendition, TheFingerprintIsReadFromTheVorbisComments)
{
    const std::string tag = "CORVANEL_MIDI_XXH3=";
    const std::string comment = CommentHeader({"TITLE=menu", tag + "0123456789abcdef"});
    const std::string longVendor(600, 'v');
    const std::string spanning = CommentHeader({tag + "feed"}, longVendor);
    const std::string cutAt255 = spanning.substr(0, 510);
    const Case cases[] = {
        {"among other comments", Rendition({"TITLE=menu", tag + "0123456789abcdef"}), "0123456789abcdef"},
        {"its name in another case", Rendition({"corvanel_midi_xxh3=abc"}), "abc"},
        {"an empty value", Rendition({tag}), ""},
        {"no such comment", Rendition({"TITLE=menu", "CORVANEL_MIDI=abc"}), std::nullopt},
        {"a comment without a name", Rendition({"=abc", "CORVANEL_MIDI_XXH3"}), std::nullopt},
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
        EXPECT_EQ(VorbisCommentValue(c.ogg, RenditionTag), c.value);
    }
}

// A rendition stands for the very bytes it was rendered from: one changed
// byte, one byte more or less, and it is another file's.
TEST(TrackRendition, ARenditionMatchesOnlyTheFileItRenders)
{
    const std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk and the rest";
    const std::string rendition = Rendition({"CORVANEL_MIDI_XXH3=" + TrackFingerprint(midi)});
    EXPECT_TRUE(RenditionOf(rendition, midi));
    std::string changed = midi;
    changed[20] ^= 1;
    for (const std::string& other : {changed, midi + '\0', midi.substr(1), std::string()}) {
        EXPECT_NE(TrackFingerprint(other), TrackFingerprint(midi));
        EXPECT_FALSE(RenditionOf(rendition, other));
    }
    EXPECT_EQ(TrackFingerprint(midi).size(), 16u);
    EXPECT_FALSE(RenditionOf(Rendition({"TITLE=x"}), midi));
}

TEST(TrackRendition, TheRenditionLiesBesideItsTrack)
{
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
