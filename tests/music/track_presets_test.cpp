/*
 * Builds small MIDI files in memory and checks three things derived from them: the presets and
 * notes the files ask for, the presets a soundfont plays in their place, and the soundfont cut
 * down to those. The event helpers return raw bytes, Midi joins them into a whole file, and the
 * functions under test read that file back. The first test compares expected and actual results as
 * text through Describe; the others look at presets, notes, counts or the lack of a result. The
 * last test runs the whole path from bytes to subset.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "music/soundfont_fixture.h"
#include "music/track_presets.h"

namespace {

// MIDI events at the same moment as the one before, and whole files of
// tracks (each closed by its end-of-track event).
std::string Program(int channel, int program)
{
    // The braces build the string from single chars, so the zero delta time in front is kept as a
    // byte. The channel counts from 0 and fills the low four bits of the status: Program(9, 16)
    // gives 00 C9 10.
    return {'\0', static_cast<char>(0xC0 | channel), static_cast<char>(program)};
}

std::string Control(int channel, int controller, int value)
{
    return {'\0', static_cast<char>(0xB0 | channel), static_cast<char>(controller), static_cast<char>(value)};
}

std::string Bank(int channel, int bank)
{
    // Controller 0 is the coarse part of a bank select. The fine part is controller 32, which one
    // case sends through Control directly.
    return Control(channel, 0, bank);
}

std::string On(int channel, int key, int velocity)
{
    return {'\0', static_cast<char>(0x90 | channel), static_cast<char>(key), static_cast<char>(velocity)};
}

std::string Off(int channel, int key)
{
    return {'\0', static_cast<char>(0x80 | channel), static_cast<char>(key), 64};
}

std::string Chunk(const std::string& id, const std::string& body)
{
    const auto size = static_cast<uint32_t>(body.size());
    // Chunk lengths are four bytes, highest first, and the shifts bind before the masks: a body of
    // 300 bytes gets 00 00 01 2C.
    return id + static_cast<char>(size >> 24) + static_cast<char>(size >> 16 & 0xFF) + static_cast<char>(size >> 8 & 0xFF)
           + static_cast<char>(size & 0xFF) + body;
}

std::string Track(const std::string& events)
{
    // The length 4 has to be given: the literal begins with a zero byte, and read as a C string it
    // would be empty.
    return Chunk("MTrk", events + std::string("\0\xFF\x2F\0", 4));
}

std::string Midi(const std::vector<std::string>& tracks, int format = 1)
{
    // Six bytes: the format, the track count and 480 ticks a quarter note (01 E0), each highest
    // byte first. With the chunk's id and length the header takes 14 bytes, an offset the tests
    // below rely on when they edit a file. The count has one byte here, so it must stay below 256.
    std::string header = {'\0', static_cast<char>(format), '\0', static_cast<char>(tracks.size()), 1, static_cast<char>(0xE0)};
    std::string midi = Chunk("MThd", header);
    for (const std::string& events : tracks)
        midi += Track(events);
    return midi;
}

NotesPlayed Notes(std::initializer_list<std::pair<int, int>> keysAndVelocities)
{
    NotesPlayed notes;
    for (const auto& [key, velocity] : keysAndVelocities)
        notes.Add(key, velocity);
    return notes;
}

std::string Describe(const PresetsToKeep& presets)
{
    std::ostringstream text;
    for (const auto& [preset, notes] : presets) {
        text << preset.Bank << ":" << preset.Program << " [";
        // Both loops run upwards over the full range, so equal sets of notes give equal text in
        // whatever order they were added. Preset 0:40 with 60/100 and 62/90 reads "0:40 [ 60/100
        // 62/90 ] ".
        for (int key = 0; key < NotesPlayed::Range; ++key)
            for (int velocity = 0; velocity < NotesPlayed::Range; ++velocity)
                if (notes.Has(key, velocity))
                    text << " " << key << "/" << velocity;
        text << " ] ";
    }
    return text.str();
}

TEST(TrackPresets, EachPresetWithTheNotesItPlays)
{
    // In the running status case the bytes 00 40 50 have no status of their own and take the 92 of
    // the note-on before them: key 64 at velocity 80. The next three, 00 3C 00, are key 60 at
    // velocity 0, which ends a note, so no 60/0 is expected.
    const struct {
        const char* what;
        // Each string is a whole file, and two of them stand for tracks played in either order or
        // repeated. That is why key 62, struck before its file's change to program 3, is expected
        // under 0 (after a reset), 40 (left by the other file) and 3 (left by its own earlier
        // playing).
        std::vector<std::string> files;
        // Bank 128 stands for the percussion kits of channel 10, which is channel 9 in the bytes.
        PresetsToKeep asked;
    } cases[] = {
        {"a program change, then notes",
         {Midi({Program(0, 40) + On(0, 60, 100) + Off(0, 60) + On(0, 62, 90)})},
         {{{0, 40}, Notes({{60, 100}, {62, 90}})}}},
        {"notes under running status, one of them a note-off by velocity 0",
         {Midi({Program(2, 3) + On(2, 60, 100) + std::string("\0\x40\x50", 3) + std::string("\0\x3C\0", 3)})},
         {{{0, 3}, Notes({{60, 100}, {64, 80}})}}},
        {"a second program change, and notes with each",
         {Midi({Program(0, 40) + On(0, 60, 100) + Program(0, 41) + On(0, 61, 100)})},
         {{{0, 40}, Notes({{60, 100}})}, {{0, 41}, Notes({{61, 100}})}}},
        {"a program changed to and left before any note",
         {Midi({Program(0, 40) + Program(0, 41) + On(0, 61, 100)})},
         {{{0, 41}, Notes({{61, 100}})}}},
        {"a bank selected before the program change",
         {Midi({Bank(1, 8) + Program(1, 5) + On(1, 50, 60)})},
         {{{8, 5}, Notes({{50, 60}})}}},
        {"the bank's second part is not heeded",
         {Midi({Bank(1, 8) + Control(1, 32, 3) + Program(1, 5) + On(1, 50, 60)})},
         {{{8, 5}, Notes({{50, 60}})}}},
        // The track played again without a reset starts with bank 8.
        {"a bank selected after the program change waits for the next",
         {Midi({Program(1, 5) + Bank(1, 8) + On(1, 50, 60) + Program(1, 6) + On(1, 51, 60)})},
         {{{0, 5}, Notes({{50, 60}})}, {{8, 5}, Notes({{50, 60}})}, {{8, 6}, Notes({{51, 60}})}}},
        {"channel 10 plays percussion kits",
         {Midi({Program(9, 16) + On(9, 36, 100)})},
         {{{128, 16}, Notes({{36, 100}})}}},
        {"channel 10 heeds no bank select",
         {Midi({Bank(9, 5) + Program(9, 16) + On(9, 38, 100)})},
         {{{128, 16}, Notes({{38, 100}})}}},
        {"notes without a program change",
         {Midi({On(3, 70, 20) + On(9, 42, 30)})},
         {{{0, 0}, Notes({{70, 20}})}, {{128, 0}, Notes({{42, 30}})}}},
        {"a program change without notes asks for nothing", {Midi({Program(4, 90) + Bank(5, 2) + Program(5, 1)})}, {}},
        {"each channel its own",
         {Midi({Program(0, 1) + On(0, 60, 1), Program(1, 2) + On(1, 61, 2), Program(9, 0) + On(9, 35, 3)})},
         {{{0, 1}, Notes({{60, 1}})}, {{0, 2}, Notes({{61, 2}})}, {{128, 0}, Notes({{35, 3}})}}},
        {"a file of one track (format 0)",
         {Midi({Program(0, 7) + On(0, 60, 9)}, 0)},
         {{{0, 7}, Notes({{60, 9}})}}},
        {"chunks of other kinds between the tracks are passed over",
         {Midi({Program(0, 7) + On(0, 60, 9)}).insert(14, Chunk("XFIH", "abc"))},
         {{{0, 7}, Notes({{60, 9}})}}},
        // Played after another, a track's notes before its first program
        // change sound with what the other left, or with program 0 after
        // the reset at the other's end.
        {"notes before a program change, after another track",
         {Midi({Program(0, 40) + On(0, 60, 10)}), Midi({On(0, 62, 20) + Program(0, 3) + On(0, 63, 30)})},
         {{{0, 0}, Notes({{62, 20}})},
          {{0, 3}, Notes({{62, 20}, {63, 30}})},
          {{0, 40}, Notes({{60, 10}, {62, 20}})}}},
        {"notes before a program change, after a track choosing from a bank",
         {Midi({Bank(0, 2) + Program(0, 9) + On(0, 60, 10)}), Midi({On(0, 62, 20)})},
         {{{0, 0}, Notes({{62, 20}})}, {{2, 9}, Notes({{60, 10}, {62, 20}})}}},
        {"a program change before a bank select, after a track selecting a bank",
         {Midi({Bank(2, 4) + Program(2, 1) + On(2, 60, 10)}), Midi({Program(2, 7) + On(2, 61, 20)})},
         {{{4, 1}, Notes({{60, 10}})}, {{0, 7}, Notes({{61, 20}})}, {{4, 7}, Notes({{61, 20}})}}},
        // The order of events of two tracks at the same moment depends on
        // when the synthesiser reaches them: every bank with every program.
        {"a channel's program changes and notes in two tracks",
         {Midi({Program(0, 10) + Bank(0, 2) + Program(0, 11), On(0, 60, 50)})},
         {{{0, 0}, Notes({{60, 50}})},
          {{0, 10}, Notes({{60, 50}})},
          {{0, 11}, Notes({{60, 50}})},
          {{2, 0}, Notes({{60, 50}})},
          {{2, 10}, Notes({{60, 50}})},
          {{2, 11}, Notes({{60, 50}})}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto asked = PresetsAskedFor(c.files);
        // The result is dereferenced next, so an empty one has to end the test here.
        ASSERT_TRUE(asked);
        EXPECT_EQ(Describe(*asked), Describe(c.asked));
    }
}

TEST(TrackPresets, FilesNotFollowedInFullGiveNothing)
{
    // The cases below cut and patch this string by offset: the track count's low byte is at 11,
    // "MTrk" at 14, the track's length at 18 to 21, and the events follow from 22.
    const std::string good = Midi({Program(0, 1) + On(0, 60, 100)});
    // Shows that the unedited file is accepted, so that a refusal below comes from the edit.
    ASSERT_TRUE(PresetsAskedFor({good}));
    const struct {
        const char* what;
        // Some cases lie about a size: byte 11 set to 2 promises a second track that never comes,
        // 7F at offset 18 makes the track's length enormous, and the meta event claims 127 bytes
        // where only the four of the end-of-track event are left.
        std::string midi;
    } cases[] = {
        {"empty", ""},
        {"not a MIDI file", "RIFF" + good.substr(4)},
        {"cut in the header", good.substr(0, 10)},
        {"cut in a track", good.substr(0, good.size() - 3)},
        {"a track missing", Midi({Program(0, 1)}).replace(11, 1, 1, '\2')},
        {"a track longer than the file", good.substr(0, 18) + '\x7F' + good.substr(19)},
        {"tracks played one after another (format 2)", Midi({Program(0, 1) + On(0, 60, 100)}, 2)},
        {"a system exclusive message", Midi({std::string("\0\xF0\x05\x7E\x7F\x09\x01\xF7", 8) + On(0, 60, 100)})},
        {"a message of the system's own", Midi({std::string("\0\xF2\0\0", 4) + On(0, 60, 100)})},
        {"running status with nothing to run", Midi({std::string("\0\x40\x50", 3)})},
        {"a data byte of 128 or more", Midi({std::string("\0\x90\x80\x40", 4)})},
        {"a delta time of five bytes", Midi({std::string("\x81\x81\x81\x81\x01", 5) + On(0, 60, 100)})},
        {"a meta event longer than its track", Midi({std::string("\0\xFF\x01\x7F", 4)})},
        {"another port", Midi({std::string("\0\xFF\x21\x01\x01", 5) + On(0, 60, 100)})},
        {"a channel playing one note at a time", Midi({Control(0, 126, 1) + On(0, 60, 100)})},
        {"the legato switch down", Midi({Control(0, 68, 127) + On(0, 60, 100)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(PresetsAskedFor({c.midi}).has_value());
        // One file that cannot be followed spoils the answer for the whole list, even beside a
        // good one; a partial answer would leave out notes that are played.
        EXPECT_FALSE(PresetsAskedFor({good, c.midi}).has_value());
    }
    // Port 0 and the legato switch up change nothing.
    EXPECT_TRUE(PresetsAskedFor({Midi({std::string("\0\xFF\x21\x01\x00", 5) + Control(0, 68, 0) + On(0, 60, 100)})}));
}

// The synthesiser's stand-ins for a preset the soundfont does not have.
TEST(TrackPresets, MissingPresetsArePlayedByTheSynthesisersStandIns)
{
    const std::vector<SoundfontPreset> available = {{0, 0}, {0, 30}, {8, 30}, {128, 0}, {128, 25}};
    // A preset the soundfont has plays itself. Otherwise the same program in bank 0 is tried, then
    // 0:0: 9:30 becomes 0:30, but 9:31 finds no 0:31 and ends at 0:0. A kit falls back to 128:0
    // and not to a melodic bank.
    const struct {
        SoundfontPreset asked;
        std::optional<SoundfontPreset> played;
    } cases[] = {
        {{8, 30}, SoundfontPreset{8, 30}},  {{9, 30}, SoundfontPreset{0, 30}}, {{9, 31}, SoundfontPreset{0, 0}},
        {{0, 31}, SoundfontPreset{0, 0}},   {{128, 25}, SoundfontPreset{128, 25}},
        {{128, 26}, SoundfontPreset{128, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked.Bank) + ":" + std::to_string(c.asked.Program));
        const PresetsToKeep played = PresetsPlayed({{c.asked, NotesPlayed::All()}}, available);
        // Checked before begin() is dereferenced, which an empty result would not allow.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played.begin()->first, *c.played);
    }
    // Without the first program of bank 0, or the first kit, there is none.
    const std::vector<SoundfontPreset> few = {{0, 30}, {128, 25}};
    // The presets that do exist, 0:30 and 128:25, are not taken as replacements, and the
    // unplayable ones leave no entry at all.
    EXPECT_TRUE(PresetsPlayed({{{0, 31}, NotesPlayed::All()}, {{128, 26}, NotesPlayed::All()}}, few).empty());
    // Two presets played by one stand-in: the notes of both.
    const PresetsToKeep merged =
        PresetsPlayed({{{5, 31}, Notes({{60, 1}})}, {{0, 32}, Notes({{61, 2}})}, {{0, 0}, Notes({{62, 3}})}}, available);
    // 5:31 and 0:32 both end at 0:0, which is also asked for by itself, so three entries become
    // one.
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.begin()->second, Notes({{60, 1}, {61, 2}, {62, 3}}));
}

// From the soundfont's bytes and the tracks' to the subset: a track with a
// pad and a kit, where the soundfont has no kit 16 and takes the first.
TEST(TrackPresets, TheSoundfontForTracksHoldsWhatTheyPlay)
{
    const std::string track = Midi({Program(0, 7) + On(0, 60, 100), Program(9, 16) + On(9, 35, 100)});
    const auto subset = SoundfontForTracks(SmallSoundfont().Bytes(), {track});
    ASSERT_TRUE(subset);
    const SoundfontFixture font = ReadFixture(*subset);
    // The sizes are asserted before the elements are indexed. The kit asked for is 128:16, and the
    // one kept is its replacement.
    ASSERT_EQ(font.Presets.size(), 2u);
    EXPECT_EQ(font.Presets[0].Name, "pad");
    EXPECT_EQ(font.Presets[1].Name, "kit");
    ASSERT_EQ(font.Instruments.size(), 2u);
    EXPECT_EQ(font.Instruments[0].Name, "lead");
    EXPECT_EQ(font.Instruments[0].Zones.size(), 2u) << "the kit's key 35 reaches the low zone only";
    EXPECT_EQ(font.Samples.size(), 3u);

    // No tracks, one unreadable track among good ones, or bytes that are no soundfont: each gives
    // no subset, which is different from an empty one.
    EXPECT_FALSE(SoundfontForTracks(SmallSoundfont().Bytes(), {}));
    EXPECT_FALSE(SoundfontForTracks(SmallSoundfont().Bytes(), {track, "not a track"}));
    EXPECT_FALSE(SoundfontForTracks("not a soundfont", {track}));
}

} // namespace
