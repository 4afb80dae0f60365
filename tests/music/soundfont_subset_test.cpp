/*
 * Checks SoundfontPresets and SoundfontSubset against files built in memory. Most tests have
 * SmallSoundfont cut down to some presets and notes, read the result back with ReadFixture and
 * compare it with what should be left, the indices counted afresh. Damaged files are made in two
 * ways: byte helpers overwrite, cut or extend a good file, and FromFixture changes the records
 * before they are written. A damaged part that is asked for must give no subset.
 */
#include <gtest/gtest.h>

#include <functional>

#include "music/soundfont_fixture.h"
#include "music/soundfont_subset.h"

namespace {

// Bank first, then program, in the order of SmallSoundfont's presets, so Lead is Presets[0] and
// Soft is Presets[4].
const SoundfontPreset Lead{0, 5};
const SoundfontPreset Pad{0, 7};
const SoundfontPreset Kit{128, 0};
const SoundfontPreset Spare{0, 9};
const SoundfontPreset Soft{0, 11};

NotesPlayed Notes(std::initializer_list<std::pair<int, int>> keysAndVelocities)
{
    NotesPlayed notes;
    for (const auto& [key, velocity] : keysAndVelocities)
        notes.Add(key, velocity);
    return notes;
}

// Throws when there is no subset, which fails the calling test, as there would be nothing to
// compare. Tests that expect none call SoundfontSubset directly.
SoundfontFixture Subset(const SoundfontFixture& font, const PresetsToKeep& keep, FixtureLayout* layout = nullptr)
{
    const auto subset = SoundfontSubset(font.Bytes(), keep);
    if (!subset)
        throw std::runtime_error("no subset");
    return ReadFixture(*subset, layout);
}

std::vector<std::string> NamesOf(const std::vector<FixtureHeader>& headers)
{
    std::vector<std::string> names;
    for (const FixtureHeader& h : headers)
        names.push_back(h.Name);
    return names;
}

std::vector<std::string> NamesOf(const std::vector<FixtureSample>& samples)
{
    std::vector<std::string> names;
    for (const FixtureSample& s : samples)
        names.push_back(s.Name);
    return names;
}

// The tests below compare what ReadFixture returns, so a mismatch between writer and reader shows
// here, without the subset code. Silence needs the layout, as the fixture's equality does not
// cover it.
TEST(SoundfontFixtureFile, ReadsBackAsItWasBuilt)
{
    FixtureLayout layout;
    EXPECT_EQ(ReadFixture(SmallSoundfont().Bytes(), &layout), SmallSoundfont());
    EXPECT_TRUE(layout.SilenceAfterEachSample);
}

// Kit, in bank 128, stands between presets of bank 0, so a list sorted by bank and program would
// fail.
TEST(SoundfontPresetList, ListsEveryPresetInTheFilesOrder)
{
    const auto presets = SoundfontPresets(SmallSoundfont().Bytes());
    ASSERT_TRUE(presets);
    EXPECT_EQ(*presets, (std::vector<SoundfontPreset>{Lead, Pad, Kit, Spare, Soft}));
}

// One preset: its zones, its instrument whole, that instrument's two
// samples, their points one after another with silence after each, the
// indices between them counted afresh.
TEST(SoundfontSubsetOf, APresetKeepsItsInstrumentAndItsSamples)
{
    const SoundfontFixture font = SmallSoundfont();
    FixtureLayout original;
    ReadFixture(font.Bytes(), &original);
    FixtureLayout layout;
    const SoundfontFixture subset = Subset(font, {{Lead, NotesPlayed::All()}}, &layout);

    SoundfontFixture expected;
    expected.Presets = {font.Presets[0]};
    expected.Instruments = {font.Instruments[0]};
    expected.Samples = {font.Samples[0], font.Samples[1]};
    EXPECT_EQ(subset, expected);
    // The second sample begins after the first one's 10 points and 46 points of silence, at 56.
    EXPECT_EQ(layout.SampleStarts, (std::vector<uint32_t>{0, 10 + 46}));
    EXPECT_TRUE(layout.SilenceAfterEachSample);
    EXPECT_EQ(layout.Info, original.Info);
}

TEST(SoundfontSubsetOf, APresetFarDownTheFileIsRenumbered)
{
    const SoundfontFixture font = SmallSoundfont();
    const SoundfontFixture subset = Subset(font, {{Spare, NotesPlayed::All()}});

    SoundfontFixture expected;
    expected.Presets = {font.Presets[3]};
    // Instrument 2 becomes 0 and, below, sample 4 becomes 0, since each is the only one kept.
    expected.Presets[0].Zones[0].Generators = {UseInstrument(0)};
    expected.Instruments = {font.Instruments[2]};
    expected.Instruments[0].Zones[0].Generators = {UseSample(0)};
    expected.Samples = {font.Samples[4]};
    EXPECT_EQ(subset, expected);
}

// The pad plays the left sample of a stereo pair: the right one comes
// along, and each still names the other.
TEST(SoundfontSubsetOf, AStereoSampleKeepsItsPartner)
{
    const SoundfontFixture font = SmallSoundfont();
    const SoundfontFixture subset = Subset(font, {{Pad, NotesPlayed::All()}});

    SoundfontFixture expected;
    expected.Presets = {font.Presets[1]};
    // Zone 0 is the global one and names no instrument, so only zone 1 is renumbered.
    expected.Presets[0].Zones[1].Generators = {UseInstrument(0)};
    expected.Instruments = {font.Instruments[1]};
    expected.Instruments[0].Zones[0].Generators = {UseSample(0)};
    expected.Samples = {font.Samples[2], font.Samples[3]};
    // The links were 3 and 2; they follow the samples to their new places, 1 and 0.
    expected.Samples[0].Link = 1;
    expected.Samples[1].Link = 0;
    EXPECT_EQ(subset, expected);
}

// The lead and the kit share an instrument: it is kept once, and both
// presets name it.
TEST(SoundfontSubsetOf, AnInstrumentOfTwoPresetsIsKeptOnce)
{
    const SoundfontFixture font = SmallSoundfont();
    const SoundfontFixture subset = Subset(font, {{Lead, NotesPlayed::All()}, {Kit, NotesPlayed::All()}});

    SoundfontFixture expected;
    expected.Presets = {font.Presets[0], font.Presets[2]};
    expected.Instruments = {font.Instruments[0]};
    expected.Samples = {font.Samples[0], font.Samples[1]};
    EXPECT_EQ(subset, expected);
}

// A preset's number twice in a file: the synthesiser takes one of them, so
// both stay, in their order.
TEST(SoundfontSubsetOf, APresetNumberedTwiceIsKeptTwice)
{
    SoundfontFixture font = SmallSoundfont();
    // Uses the spare's instrument, number 2 in the font. With the lead's kept as 0 it becomes 1,
    // and its sample 4 becomes the third one kept.
    font.Presets.push_back({"lead again", Lead.Bank, Lead.Program, {{{UseInstrument(2)}, {}}}});
    const SoundfontFixture subset = Subset(font, {{Lead, NotesPlayed::All()}});
    EXPECT_EQ(NamesOf(subset.Presets), (std::vector<std::string>{"lead", "lead again"}));
    EXPECT_EQ(NamesOf(subset.Instruments), (std::vector<std::string>{"lead", "spare"}));
    EXPECT_EQ(subset.Presets[1].Zones[0].Generators, (std::vector<FixtureGenerator>{UseInstrument(1)}));
    EXPECT_EQ(NamesOf(subset.Samples), (std::vector<std::string>{"lead-low", "lead-high", "spare"}));
}

// Zones whose own key or velocity range holds none of the notes are left
// out, with the samples only they play; global zones and zones without
// ranges stay, and a range out of its place counts for nothing.
TEST(SoundfontSubsetOf, OnlyTheZonesTheNotesReachAreKept)
{
    // The lead's zones are a global one, keys 0 to 59 and keys 60 to 127. The soft's are
    // velocities 0 to 63, velocities 64 to 127, and one whose range follows another generator and
    // so limits nothing. That last zone stays in each soft case, which is why loud notes still
    // bring soft-quiet along. Both ends of a range count: in the kit, held to keys 30 to 40, key
    // 40 reaches the low zone and key 41 reaches nothing.
    const struct {
        const char* what;
        PresetsToKeep keep;
        std::vector<size_t> leadZones; // of the instrument kept first, by their place in the original
        std::vector<std::string> samples;
    } cases[] = {
        {"the kit's keys reach the low zone", {{Kit, Notes({{35, 90}})}}, {0, 1}, {"lead-low"}},
        {"the kit's range ends at key 40", {{Kit, Notes({{40, 90}, {41, 90}})}}, {0, 1}, {"lead-low"}},
        {"a high key", {{Lead, Notes({{60, 10}})}}, {0, 2}, {"lead-high"}},
        {"low and high keys", {{Lead, Notes({{59, 10}, {60, 10}})}}, {0, 1, 2}, {"lead-low", "lead-high"}},
        {"quiet notes", {{Soft, Notes({{60, 63}})}}, {0, 2}, {"soft-quiet"}},
        {"loud notes", {{Soft, Notes({{60, 64}})}}, {1, 2}, {"soft-quiet", "soft-loud"}},
        {"the softest and the loudest", {{Soft, Notes({{1, 0}, {127, 127}})}}, {0, 1, 2}, {"soft-quiet", "soft-loud"}},
    };
    const SoundfontFixture font = SmallSoundfont();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundfontFixture subset = Subset(font, c.keep);
        ASSERT_EQ(subset.Instruments.size(), 1u);
        const FixtureHeader& original =
            font.Instruments[subset.Instruments[0].Name == "lead" ? 0 : 3];
        std::vector<FixtureZone> zones;
        for (size_t zone : c.leadZones)
            zones.push_back(original.Zones[zone]);
        // The sample generators name the kept samples anew.
        ASSERT_EQ(subset.Instruments[0].Zones.size(), zones.size());
        for (size_t z = 0; z < zones.size(); ++z) {
            const auto& kept = subset.Instruments[0].Zones[z];
            EXPECT_EQ(kept.Modulators, zones[z].Modulators);
            ASSERT_EQ(kept.Generators.size(), zones[z].Generators.size());
            // Stops before the last generator, where the fixture puts the sample, as that index
            // may have changed.
            for (size_t g = 0; g + 1 < kept.Generators.size(); ++g)
                EXPECT_EQ(kept.Generators[g], zones[z].Generators[g]);
            // Compared by name because the index moves: for loud notes soft-loud goes from 6 to 1.
            // With at, an index past the samples throws instead of reading there.
            if (kept.Generators.back().Oper == 53) {
                EXPECT_EQ(subset.Samples.at(kept.Generators.back().Amount).Name,
                          font.Samples.at(zones[z].Generators.back().Amount).Name);
            }
        }
        EXPECT_EQ(NamesOf(subset.Samples), c.samples);
    }
}

// The kit's only zone answers keys 30 to 40: a note outside reaches no
// sample, and a soundfont without samples is none a synthesiser loads.
TEST(SoundfontSubsetOf, NotesReachingNoSampleGiveNoSubset)
{
    const std::string font = SmallSoundfont().Bytes();
    // Key 70 misses the kit's keys 30 to 40; the next two calls ask for a preset the font lacks
    // and for nothing at all.
    EXPECT_FALSE(SoundfontSubset(font, {{Kit, Notes({{70, 100}})}}));
    EXPECT_FALSE(SoundfontSubset(font, {{SoundfontPreset{3, 3}, NotesPlayed::All()}}));
    EXPECT_FALSE(SoundfontSubset(font, {}));
    // With another preset's sample, the kit stays without zones.
    const SoundfontFixture subset = Subset(SmallSoundfont(), {{Kit, Notes({{70, 100}})}, {Spare, Notes({{70, 100}})}});
    // The spare supplies a sample, so there is a subset this time. The kit stays as a preset
    // without zones, and the lead instrument it named is dropped.
    ASSERT_EQ(NamesOf(subset.Presets), (std::vector<std::string>{"kit", "spare"}));
    EXPECT_TRUE(subset.Presets[0].Zones.empty());
    EXPECT_EQ(NamesOf(subset.Instruments), (std::vector<std::string>{"spare"}));
}

// Cut down again the same way, a subset stays as it is.
TEST(SoundfontSubsetOf, ASubsetOfASubsetIsTheSame)
{
    const std::string font = SmallSoundfont().Bytes();
    const PresetsToKeep keeps[] = {
        {{Lead, NotesPlayed::All()}},
        {{Pad, NotesPlayed::All()}, {Soft, Notes({{60, 100}})}},
        {{Kit, Notes({{35, 20}})}, {Spare, NotesPlayed::All()}},
    };
    for (const PresetsToKeep& keep : keeps) {
        // The same keep fits the second pass because presets are asked for by bank and program,
        // not by their place. Comparing bytes also covers what ReadFixture does not return, such
        // as the sample rate.
        const auto once = SoundfontSubset(font, keep);
        ASSERT_TRUE(once);
        const auto twice = SoundfontSubset(*once, keep);
        ASSERT_TRUE(twice);
        EXPECT_EQ(*twice, *once);
        EXPECT_LT(once->size(), font.size());
    }
}

// Damaged files: every one gives no subset (the player then loads the
// whole file, which the synthesiser judges for itself), and none crashes.
size_t BodyOf(const std::string& sf2, const std::string& id)
{
    // Takes the first place where the id occurs, so it must not turn up earlier in the file, in a
    // name for instance.
    const size_t at = sf2.find(id);
    if (at == std::string::npos)
        throw std::runtime_error("no " + id);
    // Past 4 bytes of id and 4 of size. Callers subtract the 8 again to reach the id itself, or a
    // list's kind such as INFO.
    return at + 8;
}

void Put16At(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32At(std::string& bytes, size_t at, uint32_t value)
{
    Put16At(bytes, at, value & 0xFFFF);
    Put16At(bytes, at + 2, value >> 16);
}

uint32_t Get32At(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    // Goes from the highest byte to the lowest, so bytes 04 01 00 00 give 1 * 256 + 4 = 260.
    // Testing before the decrement lets the unsigned i stop after 0.
    for (size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// `extra` put at the end of chunk `id`'s body, or after the chunk, in the
// list of kind `list`; the sizes around it saying so.
std::string Inserted(std::string bytes, const std::string& id, const std::string& list, const std::string& extra,
                     bool inside)
{
    const size_t body = BodyOf(bytes, id);
    const uint32_t size = Get32At(bytes, body - 4);
    bytes.insert(body + size, extra);
    if (inside)
        Put32At(bytes, body - 4, size + static_cast<uint32_t>(extra.size()));
    // The list's size stands right before its kind, and the insertion lies behind both, so neither
    // has moved. The list and the RIFF header grow in either case; the chunk's own size grows only
    // when extra is inside it.
    const size_t kind = bytes.find(list);
    Put32At(bytes, kind - 4, Get32At(bytes, kind - 4) + static_cast<uint32_t>(extra.size()));
    Put32At(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return bytes;
}

std::string Grown(const std::string& bytes, const std::string& id, const std::string& list, const std::string& extra)
{
    return Inserted(bytes, id, list, extra, true);
}

std::string WithChunkAfter(const std::string& bytes, const std::string& id, const std::string& list,
                           const std::string& chunk)
{
    return Inserted(bytes, id, list, chunk, false);
}

// Cut to `size` bytes, the RIFF header saying so.
std::string CutTo(std::string bytes, size_t size)
{
    bytes.resize(size);
    // Under 8 bytes there is no whole size field to write. With the size corrected, the cut shows
    // only in the lists and chunks inside.
    if (size >= 8)
        Put32At(bytes, 4, static_cast<uint32_t>(size - 8));
    return bytes;
}

// For damage to the records' values: Bytes writes them unchecked, while the chunk sizes and zone
// counts around them still agree.
std::string FromFixture(const std::function<void(SoundfontFixture&)>& damage)
{
    SoundfontFixture font = SmallSoundfont();
    damage(font);
    return font.Bytes();
}

TEST(SoundfontSubsetOf, DamagedFilesGiveNoSubset)
{
    const std::string good = SmallSoundfont().Bytes();
    const PresetsToKeep all = {{Lead, NotesPlayed::All()}, {Pad, NotesPlayed::All()}, {Kit, NotesPlayed::All()},
                               {Spare, NotesPlayed::All()}, {Soft, NotesPlayed::All()}};
    // The undamaged file has to pass, or the cases below would prove nothing. The list names all
    // five presets, so that no damage lies in a part left out.
    ASSERT_TRUE(SoundfontSubset(good, all));
    auto patched = [&](const std::function<void(std::string&)>& damage) {
        std::string bytes = good;
        damage(bytes);
        return bytes;
    };
    // The patches reach into table records by offset: a preset header has its first zone at 24, an
    // instrument header at 20, and a sample header has its start at 20 and its end at 24. Zone 2
    // for the first preset runs backwards because the second preset starts at zone 1; a first
    // sample starting at 12 would end at 10.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the RIFF header only", good.substr(0, 12)},
        {"cut in the RIFF header", CutTo(good, 10)},
        {"cut in the INFO list", CutTo(good, BodyOf(good, "isng") + 3)},
        {"cut in the sample points", CutTo(good, BodyOf(good, "smpl") + 40)},
        {"cut in the preset table", CutTo(good, BodyOf(good, "phdr") + 50)},
        {"cut in the sample headers", CutTo(good, good.size() - 10)},
        {"the last byte missing", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"the RIFF size wrong", patched([&](std::string& b) { Put32At(b, 4, static_cast<uint32_t>(b.size() - 10)); })},
        {"not a soundfont", patched([&](std::string& b) { b.replace(8, 4, "WAVE"); })},
        {"a table longer than its list", patched([&](std::string& b) { Put32At(b, BodyOf(b, "phdr") - 4, 0xFFFF); })},
        {"a chunk of odd size", patched([&](std::string& b) { Put32At(b, BodyOf(b, "INAM") - 4, 5); })},
        {"a table of broken records", Grown(good, "pgen", "pdta", std::string(2, '\0'))},
        {"an INFO chunk of odd size, unpadded", Grown(good, "INAM", "INFO", std::string(1, 'x'))},
        {"sample points of odd size", Grown(good, "smpl", "sdta", std::string(1, '\0'))},
        {"no version in the INFO list", patched([&](std::string& b) { b.replace(BodyOf(b, "ifil") - 8, 4, "ifix"); })},
        {"a table missing from its place", patched([&](std::string& b) { b.replace(BodyOf(b, "pmod") - 8, 4, "pmox"); })},
        {"no INFO list first", patched([&](std::string& b) { b.replace(BodyOf(b, "INFO") - 8, 4, "INFX"); })},
        {"a compressed soundfont's version", patched([&](std::string& b) { Put16At(b, BodyOf(b, "ifil"), 3); })},
        {"a preset's zones past the zones", patched([&](std::string& b) { Put16At(b, BodyOf(b, "phdr") + 24, 200); })},
        {"the presets' zones running backwards",
         patched([&](std::string& b) { Put16At(b, BodyOf(b, "phdr") + 24, 2); })},
        {"an instrument's zones past the zones", patched([&](std::string& b) { Put16At(b, BodyOf(b, "inst") + 20, 99); })},
        {"a zone's generators past the generators",
         patched([&](std::string& b) { Put16At(b, BodyOf(b, "pbag") + 4, 999); })},
        {"a zone's modulators past the modulators",
         patched([&](std::string& b) { Put16At(b, BodyOf(b, "ibag") + 2, 999); })},
        {"a zone pointing past the instruments", FromFixture([](SoundfontFixture& f) {
             f.Presets[0].Zones[0].Generators = {UseInstrument(50)};
         })},
        {"a zone pointing at the instruments' terminal record", FromFixture([](SoundfontFixture& f) {
             // The four instruments are 0 to 3. Record 4 is EOI, which is inside the table but is
             // no instrument.
             f.Presets[3].Zones[0].Generators = {UseInstrument(4)};
         })},
        {"a zone pointing past the samples", FromFixture([](SoundfontFixture& f) {
             f.Instruments[2].Zones[0].Generators = {UseSample(90)};
         })},
        {"a generator after the instrument", FromFixture([](SoundfontFixture& f) {
             // The instrument has to be the last generator of its zone.
             f.Presets[0].Zones[0].Generators = {UseInstrument(0), Attack(3)};
         })},
        {"a sample past the sample points", patched([&](std::string& b) { Put32At(b, BodyOf(b, "shdr") + 24, 99999); })},
        {"a sample ending before it starts", patched([&](std::string& b) { Put32At(b, BodyOf(b, "shdr") + 20, 12); })},
        {"a loop past its sample", FromFixture([](SoundfontFixture& f) { f.Samples[4].LoopEnd = 13; })},
        {"a loop before its sample", FromFixture([](SoundfontFixture& f) { f.Samples[1].LoopStart = -1u; })},
        {"a loop starting past its sample", FromFixture([](SoundfontFixture& f) {
             // A loop may end at the sample's point count, as the pad's does, so with 10 points
             // the end is in order and the start at 11 is not.
             f.Samples[0].LoopStart = 11;
             f.Samples[0].LoopEnd = 10;
         })},
        {"a loop ending before its sample", FromFixture([](SoundfontFixture& f) {
             // Wraps when Bytes adds the sample's start, 56, and is stored as 55, one point before
             // the sample, while the loop's start stays at 56.
             f.Samples[1].LoopStart = 0;
             f.Samples[1].LoopEnd = -1u;
         })},
        {"a sample without points", FromFixture([](SoundfontFixture& f) {
             // The loop is cleared as well, so that the missing points are all that is wrong.
             f.Samples[5].Points.clear();
             f.Samples[5].LoopStart = f.Samples[5].LoopEnd = 0;
         })},
        {"a sample in ROM", FromFixture([](SoundfontFixture& f) { f.Samples[6].Type = 0x8001; })},
        {"a compressed sample", FromFixture([](SoundfontFixture& f) { f.Samples[5].Type = 0x11; })},
        {"a stereo partner past the samples", FromFixture([](SoundfontFixture& f) { f.Samples[2].Link = 99; })},
        {"samples sharing their points", patched([&](std::string& b) {
             // Each of the seven headers claims points 0 to 300, which alone fits the 376 in the
             // file: 54 of the samples and 7 * 46 = 322 of silence. Only together do they ask for
             // too much, 2100 points. The loops are moved along so that they fit the new span.
             const size_t shdr = BodyOf(b, "shdr");
             for (size_t s = 0; s < 7; ++s) {
                 Put32At(b, shdr + s * 46 + 20, 0);
                 Put32At(b, shdr + s * 46 + 24, 300);
                 Put32At(b, shdr + s * 46 + 28, 0);
                 Put32At(b, shdr + s * 46 + 32, 300);
             }
         })},
        {"24-bit sample points", WithChunkAfter(good, "smpl", "sdta", std::string("sm24\x04\0\0\0", 8) + std::string(4, '\0'))},
        {"a chunk the tables do not have", WithChunkAfter(good, "igen", "pdta", std::string("xtra\x02\0\0\0\0\0", 10))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SoundfontSubset(c.bytes, all).has_value());
    }
}

// Where only the presets' tables are read, damage below them shows only
// when it is reached.
TEST(SoundfontSubsetOf, DamageInAPartLeftOutDoesNotMatterToTheSamples)
{
    SoundfontFixture font = SmallSoundfont();
    // The sample has 12 points, so its loop ends one past them. Listing the presets and cutting
    // out the lead do not depend on sample 4; cutting out the spare does.
    font.Samples[4].LoopEnd = 13; // the spare's sample
    EXPECT_TRUE(SoundfontPresets(font.Bytes()));
    EXPECT_TRUE(SoundfontSubset(font.Bytes(), {{Lead, NotesPlayed::All()}}));
    EXPECT_FALSE(SoundfontSubset(font.Bytes(), {{Spare, NotesPlayed::All()}}));
}

} // namespace
