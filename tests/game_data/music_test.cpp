/*
 * Checks the music that is composed from plans, first as note data and then as MIDI bytes. The
 * piece tests take their subject by index from a list that is composed once and shared, so they
 * must treat it as read-only. They look up the chord sounding at a note's start and compare pitch
 * classes, or count bars and sections. The catalogue tests compose afresh from the plans; those
 * concerned with file format encode the result and parse it again with the separate MIDI reader,
 * so that length, programs and note counts are judged from what a player would receive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/game_files.h"
#include "game_data/media_readers.h"
#include "tools/game_data/music.h"

namespace {

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

const std::vector<int> MajorScale = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MinorScale = {0, 2, 3, 5, 7, 8, 10};

// A step counts scale degrees from the base key, and seven steps make an octave. Step 9 in major
// is one octave plus degree 2, so 60 + 12 + 4 gives 76. Step -1 wraps down to degree 6 of the
// octave below, 60 - 12 + 11 = 59, which a plain remainder of a negative number would miss.
TEST(ScaleSteps, MapStepsToKeysAcrossOctavesAndRaisedThirds)
{
    PiecePlan major;
    major.scale = MajorScale;
    PiecePlan minor;
    minor.scale = MinorScale;
    // The cases hold references to the two plans, so both plans must outlive the table. A chord is
    // written as its root degree and a flag for a major third: over {4, 1} in minor, step 6 is the
    // third and goes up from 67 to 68.
    const struct {
        const PiecePlan& plan;
        int base;
        int step;
        Chord chord;
        int key;
    } cases[] = {
        {major, 60, 0, {0, 0}, 60},
        {major, 60, 4, {0, 0}, 67},
        {major, 60, 7, {0, 0}, 72},
        {major, 60, -1, {0, 0}, 59},    // below the tonic: the leading note
        {major, 60, -7, {0, 0}, 48},
        {major, 60, 9, {0, 0}, 76},
        {minor, 57, 2, {0, 0}, 60},     // A minor: C
        {minor, 57, 6, {4, 1}, 68},     // over a major E chord the G becomes G sharp
        {minor, 57, 6, {4, 0}, 67},     // over a minor one it stays G
        {minor, 57, 4, {4, 1}, 64},     // the root of the chord is not moved
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyOfStep(c.plan, c.base, c.step, c.chord), c.key) << "step " << c.step;
}

class ComposedPieces : public ::testing::TestWithParam<size_t> {
protected:
    static const std::vector<ComposedPiece>& Pieces()
    {
        // Composed on the first call and kept for the rest of the run, in catalogue order, so that
        // an index means the same piece here and in Plan().
        static const std::vector<ComposedPiece> pieces = [] {
            std::vector<ComposedPiece> all;
            for (const MusicFile& file : MusicCatalogue())
                all.push_back(Compose(file.plan));
            return all;
        }();
        return pieces;
    }
    const ComposedPiece& Piece() const { return Pieces()[GetParam()]; }
    // Returns a copy, so callers may keep the plan whether or not the catalogue itself lasts
    // beyond this expression.
    const PiecePlan Plan() const { return MusicCatalogue()[GetParam()].plan; }
};

// Spans are half open: a note on the boundary between two chords belongs to the later one. A tick
// outside all spans throws, which fails the test instead of letting a note pass unchecked.
const ChordSpan& ChordAt(const ComposedPiece& piece, uint32_t tick)
{
    for (const ChordSpan& span : piece.chords) {
        if (tick >= span.start && tick < span.end)
            return span;
    }
    throw std::runtime_error("no chord at tick " + std::to_string(tick));
}

// Compares without regard to octave: key 67 is pitch class 7, as are 55 and 79. The span's pitch
// classes must therefore lie in 0 to 11.
bool InChord(const ChordSpan& span, int key)
{
    return std::find(span.pitchClasses.begin(), span.pitchClasses.end(), key % 12) != span.pitchClasses.end();
}

TEST_P(ComposedPieces, MelodyStandsOnChordTonesOnTheStrongBeats)
{
    int checked = 0;
    for (const NoteEvent& note : Piece().notes) {
        // The position inside the bar is taken first, then tested for a multiple of two quarters,
        // so beats one and three of a four-quarter bar qualify. Notes starting between them may be
        // passing notes and are left alone.
        if (note.channel != MelodyChannel || (note.start % TicksPerBar) % (2 * TicksPerQuarter) != 0)
            continue;
        EXPECT_TRUE(InChord(ChordAt(Piece(), note.start), note.key)) << "melody note " << note.key << " at tick " << note.start;
        ++checked;
    }
    // Without a minimum, a piece whose melody was missing or never fell on these beats would pass
    // with nothing checked.
    EXPECT_GT(checked, 60);
}

TEST_P(ComposedPieces, BassPlaysTheChordRootOnEveryDownbeat)
{
    const ComposedPiece& piece = Piece();
    int checked = 0;
    for (const NoteEvent& note : piece.notes) {
        if (note.channel != BassChannel || note.start % TicksPerBar != 0)
            continue;
        // The first pitch class of a span is taken as the root, so their order matters here,
        // unlike in InChord.
        EXPECT_EQ(note.key % 12, ChordAt(piece, note.start).pitchClasses[0]) << "bass at tick " << note.start;
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

TEST_P(ComposedPieces, SectionsVaryTheirThemes)
{
    const PiecePlan plan = Plan();
    const ComposedPiece& piece = Piece();
    // The melody of each section, as (offset in the section, key) pairs.
    std::vector<std::vector<std::pair<uint32_t, int>>> melodies;
    for (size_t s = 0; s < plan.sections.size(); ++s) {
        const uint32_t from = piece.sectionStarts[s];
        // A section lasts one bar per chord, so four chords starting at tick s end just before s +
        // 4 * TicksPerBar. The start ticks must run parallel to the plan's sections.
        const uint32_t to = from + static_cast<uint32_t>(plan.sections[s].chords.size()) * TicksPerBar;
        std::vector<std::pair<uint32_t, int>> melody;
        for (const NoteEvent& n : piece.notes) {
            if (n.channel == MelodyChannel && n.start >= from && n.start < to)
                melody.emplace_back(n.start - from, n.key);
        }
        // Puts the notes in order of offset, then key, so that two sections with the same notes
        // compare equal however the composer listed them.
        std::sort(melody.begin(), melody.end());
        // Sections without a melody are stored too, as empty lists, which keeps the indices here
        // equal to those in the plan.
        melodies.push_back(melody);
    }
    std::set<char> themes;
    for (size_t a = 0; a < plan.sections.size(); ++a) {
        if (plan.sections[a].theme == '-') {
            EXPECT_TRUE(melodies[a].empty()) << "section " << a << " should leave the melody out";
            continue;
        }
        themes.insert(plan.sections[a].theme);
        // Each pair is compared once, whatever the theme letters: a theme that returns must come
        // back changed in at least one note's key or offset.
        for (size_t b = a + 1; b < plan.sections.size(); ++b) {
            if (plan.sections[b].theme != '-') {
                EXPECT_NE(melodies[a], melodies[b]) << "sections " << a << " and " << b << " repeat each other exactly";
            }
        }
    }
    EXPECT_GE(themes.size(), 2u) << "a piece needs an A and a B part";
}

TEST_P(ComposedPieces, IsTheSameOnEveryBuild)
{
    // Sets a fresh composition against the shared one, made earlier among the other pieces.
    // Anything carried over from one call of Compose to the next would show up as differing bytes.
    EXPECT_EQ(EncodePiece(Compose(Plan())), EncodePiece(Piece()));
}

TEST_P(ComposedPieces, EveryBarHasBassAndDrumsUnderIt)
{
    const ComposedPiece& piece = Piece();
    // A bar counts once however many notes start in it, and a note held over the bar line counts
    // only for the bar where it starts.
    std::map<int, std::set<uint32_t>> barsWithNotes;
    for (const NoteEvent& n : piece.notes)
        barsWithNotes[n.channel].insert(n.start / TicksPerBar);
    const auto bars = piece.endTick / TicksPerBar;
    // Up to four bars may lack a start on each of these channels: a piece of 48 bars needs at
    // least 44. A channel with no notes yields an empty set and fails in any piece longer than
    // four bars.
    for (int channel : {BassChannel, DrumChannel, PadChannel})
        EXPECT_GE(barsWithNotes[channel].size() + 4, bars) << "channel " << channel;
    // Multiplying both sides avoids rounding: the melody must start notes in at least three
    // quarters of the bars, 36 out of 48.
    EXPECT_GE(barsWithNotes[MelodyChannel].size() * 4, bars * 3) << "the melody rests too much";
}

// These are indices into the catalogue, so they must stay within its size, and a piece added there
// is tested only once its index is listed here.
INSTANTIATE_TEST_SUITE_P(AllPieces, ComposedPieces, ::testing::Values(0u, 1u, 2u));

TEST(GameTracks, DriveHarderThanTheMenuTune)
{
    const auto catalogue = MusicCatalogue();
    ASSERT_EQ(catalogue.size(), 3u);
    ASSERT_EQ(catalogue[0].path, MenuMusicPath);
    const auto notesPerSecond = [](const MusicFile& file) {
        const ComposedPiece piece = Compose(file.plan);
        // Ticks become quarters, then seconds, with the beat taken as a quarter: 200 quarters at
        // 120 beats a minute last 100 seconds.
        const double seconds = piece.endTick / static_cast<double>(TicksPerQuarter) * 60 / piece.beatsPerMinute;
        // Pad notes are left out, so thicker chords in the background cannot make a piece count as
        // busier.
        const auto count = std::count_if(piece.notes.begin(), piece.notes.end(),
                                         [](const NoteEvent& n) { return n.channel != PadChannel; });
        return count / seconds;
    };
    const double menu = notesPerSecond(catalogue[0]);
    for (size_t i = 1; i < catalogue.size(); ++i) {
        EXPECT_GT(catalogue[i].plan.beatsPerMinute, catalogue[0].plan.beatsPerMinute + 20) << catalogue[i].path;
        EXPECT_GT(notesPerSecond(catalogue[i]), 1.5 * menu) << catalogue[i].path;
    }
}

// The worlds' pieces: each a standard MIDI file as the others are, of
// about a minute, at a game track's pace, and no two alike.
TEST(WorldPieces, ParseAsMinuteLongGeneralMidiPiecesAtAGameTracksPace)
{
    const auto worlds = WorldMusicCatalogue();
    ASSERT_EQ(worlds.size(), static_cast<size_t>(WorldCount));
    const double menuTempo = MusicCatalogue()[0].plan.beatsPerMinute;
    std::set<std::string> titles;
    for (size_t world = 0; world < worlds.size(); ++world) {
        const MusicFile& file = worlds[world];
        SCOPED_TRACE(file.path);
        EXPECT_EQ(file.path, WorldTrackPaths[world]);
        // Equal titles merge in the set, so a repeated one leaves it smaller than the list of
        // worlds.
        titles.insert(file.plan.title);
        EXPECT_GT(file.plan.beatsPerMinute, menuTempo + 20);
        const MidiFile midi = ReadMidi(AsString(EncodePiece(Compose(file.plan))));
        EXPECT_EQ(midi.format, 1);
        EXPECT_EQ(midi.tracksRead, midi.declaredTracks);
        EXPECT_EQ(midi.unmatchedNoteOns, 0);
        // SecondsAt falls back to 120 beats a minute when no tempo is given, so without this check
        // the length below could be measured at the wrong speed.
        ASSERT_FALSE(midi.tempos.empty());
        EXPECT_GE(midi.SecondsAt(midi.lastTick), 50.0);
        EXPECT_LE(midi.SecondsAt(midi.lastTick), 70.0);
        std::map<int, int> notesPerChannel;
        for (const MidiNote& n : midi.notes)
            ++notesPerChannel[n.channel];
        EXPECT_GT(notesPerChannel[9], 100) << "drums belong on channel 10";
        EXPECT_GT(notesPerChannel[MelodyChannel], 60);
        EXPECT_GT(notesPerChannel[BassChannel], 40);
    }
    EXPECT_EQ(titles.size(), worlds.size());
}

// What make-game-data writes: a standard MIDI file of format 1 that any
// player can read, with tempo, programs, drums and 90 seconds or more.
TEST(MusicFiles, ParseAsFullLengthGeneralMidiPieces)
{
    for (const MusicFile& file : MusicCatalogue()) {
        SCOPED_TRACE(file.path);
        const MidiFile midi = ReadMidi(AsString(EncodePiece(Compose(file.plan))));
        EXPECT_EQ(midi.format, 1);
        EXPECT_EQ(midi.tracksRead, midi.declaredTracks);
        EXPECT_GE(midi.tracksRead, 4);
        EXPECT_EQ(midi.unmatchedNoteOns, 0);
        ASSERT_FALSE(midi.tempos.empty());
        EXPECT_GE(midi.SecondsAt(midi.lastTick), 90.0);

        std::set<int> programmed;
        for (const MidiProgram& p : midi.programs) {
            // Only programs set at tick 0 count: with a later one, the channel's first notes could
            // sound with the player's default instrument.
            if (p.tick == 0)
                programmed.insert(p.channel);
        }
        for (int channel : {MelodyChannel, PadChannel, BassChannel})
            EXPECT_TRUE(programmed.count(channel)) << "no program for channel " << channel;

        std::map<int, int> notesPerChannel;
        for (const MidiNote& n : midi.notes)
            ++notesPerChannel[n.channel];
        // Channels are numbered from 0 in the file, so 9 is the percussion channel that musicians
        // call 10.
        EXPECT_GT(notesPerChannel[9], 200) << "drums belong on channel 10";
        EXPECT_GT(notesPerChannel[MelodyChannel], 150);
        EXPECT_GT(notesPerChannel[BassChannel], 100);
    }
}

}  // namespace
