#include "music/soundfont_subset.h"

#include <algorithm>
#include <cstdint>

namespace {

// The record sizes of the SF2 tables (the pdta list).
constexpr size_t PresetSize = 38;
constexpr size_t BagSize = 4;
constexpr size_t ModulatorSize = 10;
constexpr size_t GeneratorSize = 4;
constexpr size_t InstrumentSize = 22;
constexpr size_t SampleSize = 46;

// Where a preset or an instrument keeps the index of its first zone.
constexpr size_t PresetBagField = 24;
constexpr size_t InstrumentBagField = 20;

// The generators that name what a zone plays: a preset zone's instrument,
// an instrument zone's sample. Each is the zone's last generator.
constexpr uint16_t InstrumentGenerator = 41;
constexpr uint16_t SampleGenerator = 53;
// The ranges of keys and velocities a zone answers.
constexpr uint16_t KeyRangeGenerator = 43;
constexpr uint16_t VelocityRangeGenerator = 44;

// Sample headers: positions in sample points, the partner of a stereo
// sample and the sample's type.
constexpr size_t SampleStartField = 20;
constexpr size_t SampleEndField = 24;
constexpr size_t LoopStartField = 28;
constexpr size_t LoopEndField = 32;
constexpr size_t SampleLinkField = 42;
constexpr size_t SampleTypeField = 44;
constexpr uint16_t MonoSample = 1;
constexpr uint16_t RightSample = 2;
constexpr uint16_t LeftSample = 4;
constexpr uint16_t LinkedSample = 8;

// Silence after every sample, as the format asks, for the synthesiser's
// interpolation to read past the last point.
constexpr size_t GuardPoints = 46;
constexpr size_t PointSize = 2;

constexpr size_t MaxIndex = 0xFFFF;

uint16_t Word(std::string_view bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t Dword(std::string_view bytes, size_t at)
{
    return static_cast<uint32_t>(Word(bytes, at)) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16;
}

void PutWord(std::string& bytes, size_t at, size_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutDword(std::string& bytes, size_t at, size_t value)
{
    PutWord(bytes, at, value & 0xFFFF);
    PutWord(bytes, at + 2, (value >> 16) & 0xFFFF);
}

struct Chunk {
    std::string_view Id;
    std::string_view Body;
};

// The chunks of a RIFF body, in order. Every chunk of an SF2 file has an
// even size (its strings are padded by the format itself), so a pad byte
// never comes between them.
std::optional<std::vector<Chunk>> ChunksOf(std::string_view body)
{
    std::vector<Chunk> chunks;
    size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 8)
            return std::nullopt;
        const uint32_t size = Dword(body, at + 4);
        if (size % 2 != 0 || size > body.size() - at - 8)
            return std::nullopt;
        chunks.push_back(Chunk{body.substr(at, 4), body.substr(at + 8, size)});
        at += 8 + size;
    }
    return chunks;
}

// A LIST chunk's body: its kind, then its chunks.
std::optional<std::vector<Chunk>> ListOf(const Chunk& chunk, std::string_view kind)
{
    if (chunk.Id != "LIST" || chunk.Body.size() < 4 || chunk.Body.substr(0, 4) != kind)
        return std::nullopt;
    return ChunksOf(chunk.Body.substr(4));
}

// One of the tables of fixed-size records; the last record is the
// terminal one, which only closes the one before.
struct Table {
    std::string_view Bytes;
    size_t RecordSize = 1;

    size_t Count() const { return Bytes.size() / RecordSize; }
    std::string Record(size_t i) const { return std::string(Bytes.substr(i * RecordSize, RecordSize)); }
    uint16_t WordAt(size_t i, size_t field) const { return Word(Bytes, i * RecordSize + field); }
    uint32_t DwordAt(size_t i, size_t field) const { return Dword(Bytes, i * RecordSize + field); }
};

// A zone as the synthesiser reads it: what it plays and the notes it
// answers. A key range counts only as the zone's first generator and a
// velocity range only first or right after it; elsewhere the synthesiser
// passes over them, and so the zone answers every key or velocity.
struct Zone {
    bool Plays = false; // names an instrument or a sample: not a global zone
    size_t What = 0;
    int LowKey = 0;
    int HighKey = NotesPlayed::Range - 1;
    int LowVelocity = 0;
    int HighVelocity = NotesPlayed::Range - 1;

    NotesPlayed Reached(const NotesPlayed& notes) const
    {
        return notes.Within(LowKey, HighKey, LowVelocity, HighVelocity);
    }
};

// One level of the SF2 hierarchy: the presets with their zones, or the
// instruments with theirs. A header's zones run to the next header's first
// zone; a zone's generators and modulators run to the next zone's first.
struct Level {
    Table Headers;
    size_t BagField = 0;
    Table Bags;
    Table Modulators;
    Table Generators;
    uint16_t Reference = 0; // the generator naming the level below
    size_t Referenced = 0;  // how many things the level below holds

    size_t FirstBag(size_t header) const { return Headers.WordAt(header, BagField); }
    size_t FirstGenerator(size_t bag) const { return Bags.WordAt(bag, 0); }
    size_t FirstModulator(size_t bag) const { return Bags.WordAt(bag, 2); }

    Zone ZoneAt(size_t bag) const
    {
        Zone zone;
        int place = 0; // 0: nothing yet; 1: after the key range; 2: after anything else
        for (size_t gen = FirstGenerator(bag); gen < FirstGenerator(bag + 1); ++gen) {
            const uint16_t oper = Generators.WordAt(gen, 0);
            const std::string_view amount = Generators.Bytes.substr(gen * GeneratorSize + 2, 2);
            if (oper == KeyRangeGenerator) {
                if (place == 0) {
                    place = 1;
                    zone.LowKey = static_cast<uint8_t>(amount[0]);
                    zone.HighKey = static_cast<uint8_t>(amount[1]);
                }
            } else if (oper == VelocityRangeGenerator) {
                if (place <= 1) {
                    place = 2;
                    zone.LowVelocity = static_cast<uint8_t>(amount[0]);
                    zone.HighVelocity = static_cast<uint8_t>(amount[1]);
                }
            } else if (oper == Reference) {
                zone.Plays = true;
                zone.What = Generators.WordAt(gen, 2);
            } else {
                place = 2;
            }
        }
        return zone;
    }

    // Every index runs forwards and stays inside its table; every reference
    // names a real thing below (not the terminal record) and ends its zone.
    bool Sound() const
    {
        for (size_t i = 0; i + 1 < Headers.Count(); ++i)
            if (FirstBag(i) > FirstBag(i + 1))
                return false;
        if (FirstBag(Headers.Count() - 1) >= Bags.Count())
            return false;
        for (size_t i = 0; i + 1 < Bags.Count(); ++i)
            if (FirstGenerator(i) > FirstGenerator(i + 1) || FirstModulator(i) > FirstModulator(i + 1))
                return false;
        if (FirstGenerator(Bags.Count() - 1) >= Generators.Count()
            || FirstModulator(Bags.Count() - 1) >= Modulators.Count())
            return false;
        for (size_t bag = 0; bag + 1 < Bags.Count(); ++bag)
            for (size_t gen = FirstGenerator(bag); gen < FirstGenerator(bag + 1); ++gen)
                if (Generators.WordAt(gen, 0) == Reference
                    && (Generators.WordAt(gen, 2) >= Referenced || gen + 1 != FirstGenerator(bag + 1)))
                    return false;
        return true;
    }

    // The notes that reach each thing of the level below through the zones
    // of `headers`, each header played with its notes.
    std::vector<NotesPlayed> Reach(const std::vector<size_t>& headers, const std::vector<NotesPlayed>& notes) const
    {
        std::vector<NotesPlayed> reach(Referenced);
        for (size_t i = 0; i < headers.size(); ++i)
            for (size_t bag = FirstBag(headers[i]); bag < FirstBag(headers[i] + 1); ++bag) {
                const Zone zone = ZoneAt(bag);
                if (zone.Plays)
                    reach[zone.What].Add(zone.Reached(notes[i]));
            }
        return reach;
    }
};

// The tables of a level written anew: the headers of `kept`, each with the
// zones its notes reach and their generators and modulators, indices
// counted afresh and references to the level below renumbered by
// `newIndex`; each table closed by the original's terminal record.
struct LevelTables {
    std::string Headers;
    std::string Bags;
    std::string Modulators;
    std::string Generators;
};

std::optional<LevelTables> CopyLevel(const Level& level, const std::vector<size_t>& kept,
                                     const std::vector<NotesPlayed>& notes, const std::vector<size_t>& newIndex)
{
    LevelTables out;
    size_t bags = 0;
    size_t generators = 0;
    size_t modulators = 0;
    auto openZone = [&] {
        std::string bag(BagSize, '\0');
        PutWord(bag, 0, generators);
        PutWord(bag, 2, modulators);
        out.Bags += bag;
        ++bags;
    };
    for (size_t i = 0; i < kept.size(); ++i) {
        const size_t header = kept[i];
        std::string record = level.Headers.Record(header);
        PutWord(record, level.BagField, bags);
        out.Headers += record;
        for (size_t bag = level.FirstBag(header); bag < level.FirstBag(header + 1); ++bag) {
            const Zone zone = level.ZoneAt(bag);
            if (zone.Plays && zone.Reached(notes[i]).Empty())
                continue;
            openZone();
            for (size_t gen = level.FirstGenerator(bag); gen < level.FirstGenerator(bag + 1); ++gen) {
                std::string generator = level.Generators.Record(gen);
                if (level.Generators.WordAt(gen, 0) == level.Reference)
                    PutWord(generator, 2, newIndex[zone.What]);
                out.Generators += generator;
                ++generators;
            }
            for (size_t mod = level.FirstModulator(bag); mod < level.FirstModulator(bag + 1); ++mod) {
                out.Modulators += level.Modulators.Record(mod);
                ++modulators;
            }
        }
    }
    if (bags > MaxIndex || generators > MaxIndex || modulators > MaxIndex)
        return std::nullopt;
    std::string terminal = level.Headers.Record(level.Headers.Count() - 1);
    PutWord(terminal, level.BagField, bags);
    out.Headers += terminal;
    openZone();
    out.Generators += level.Generators.Record(level.Generators.Count() - 1);
    out.Modulators += level.Modulators.Record(level.Modulators.Count() - 1);
    return out;
}

// The positions of the things marked in `used`, and each one's new index.
void Renumber(const std::vector<bool>& used, std::vector<size_t>& kept, std::vector<size_t>& newIndex)
{
    newIndex.assign(used.size(), 0);
    for (size_t i = 0; i < used.size(); ++i) {
        if (used[i]) {
            newIndex[i] = kept.size();
            kept.push_back(i);
        }
    }
}

std::vector<bool> Reached(const std::vector<NotesPlayed>& reach)
{
    std::vector<bool> used(reach.size());
    for (size_t i = 0; i < reach.size(); ++i)
        used[i] = !reach[i].Empty();
    return used;
}

struct Soundfont {
    std::string_view InfoList; // the INFO list's body, copied whole
    std::string_view SampleData;
    Level Presets;
    Level Instruments;
    Table Samples;
};

bool ReadInfo(std::string_view infoList)
{
    const auto info = ChunksOf(infoList.substr(4));
    if (!info)
        return false;
    // Version 2 only: a version 3 file holds compressed samples.
    for (const Chunk& chunk : *info)
        if (chunk.Id == "ifil")
            return chunk.Body.size() == 4 && Word(chunk.Body, 0) == 2;
    return false;
}

std::optional<Soundfont> ReadSoundfont(std::string_view sf2)
{
    if (sf2.size() < 12 || sf2.substr(0, 4) != "RIFF" || sf2.substr(8, 4) != "sfbk" || Dword(sf2, 4) != sf2.size() - 8)
        return std::nullopt;
    const auto top = ChunksOf(sf2.substr(12));
    if (!top || top->size() != 3)
        return std::nullopt;
    const auto info = ListOf((*top)[0], "INFO");
    const auto sampleList = ListOf((*top)[1], "sdta");
    const auto tables = ListOf((*top)[2], "pdta");
    if (!info || !sampleList || !tables || !ReadInfo((*top)[0].Body))
        return std::nullopt;
    // The sample points, 16 bits each; an sm24 chunk (their low bytes for
    // 24-bit sound) is not handled.
    if (sampleList->size() != 1 || (*sampleList)[0].Id != "smpl")
        return std::nullopt;

    const char* const names[] = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
    const size_t sizes[] = {PresetSize,     BagSize, ModulatorSize, GeneratorSize, InstrumentSize,
                            BagSize,        ModulatorSize,          GeneratorSize, SampleSize};
    if (tables->size() != std::size(names))
        return std::nullopt;
    Table table[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i) {
        const Chunk& chunk = (*tables)[i];
        if (chunk.Id != names[i] || chunk.Body.size() % sizes[i] != 0 || chunk.Body.empty())
            return std::nullopt;
        table[i] = Table{chunk.Body, sizes[i]};
    }

    Soundfont font;
    font.InfoList = (*top)[0].Body;
    font.SampleData = (*sampleList)[0].Body;
    font.Samples = table[8];
    font.Instruments = Level{table[4], InstrumentBagField, table[5], table[6], table[7], SampleGenerator,
                             font.Samples.Count() - 1};
    font.Presets = Level{table[0], PresetBagField, table[1], table[2], table[3], InstrumentGenerator,
                         table[4].Count() - 1};
    if (!font.Presets.Sound() || !font.Instruments.Sound())
        return std::nullopt;
    return font;
}

SoundfontPreset PresetOf(const Table& presets, size_t i)
{
    return SoundfontPreset{presets.WordAt(i, 22), presets.WordAt(i, 20)};
}

bool IsStereo(uint16_t type)
{
    return type == RightSample || type == LeftSample || type == LinkedSample;
}

// Adds the partner of every stereo sample kept, and of those partners in
// turn. False for a sample type the subset does not handle (ROM samples,
// compressed ones) or a partner that is not there.
bool AddStereoPartners(const Table& samples, std::vector<bool>& used)
{
    for (bool added = true; added;) {
        added = false;
        for (size_t i = 0; i < used.size(); ++i) {
            if (!used[i])
                continue;
            const uint16_t type = samples.WordAt(i, SampleTypeField);
            if (type == MonoSample)
                continue;
            if (!IsStereo(type))
                return false;
            const size_t partner = samples.WordAt(i, SampleLinkField);
            if (partner >= used.size())
                return false;
            if (!used[partner]) {
                used[partner] = true;
                added = true;
            }
        }
    }
    return true;
}

// The kept samples' points, each followed by its silence, and their
// headers moved to match; false when a sample lies outside the sample data
// or loops outside itself.
bool CopySamples(const Soundfont& font, const std::vector<size_t>& kept, const std::vector<size_t>& newIndex,
                 std::string& points, std::string& headers)
{
    const size_t available = font.SampleData.size() / PointSize;
    for (size_t sample : kept) {
        const size_t start = font.Samples.DwordAt(sample, SampleStartField);
        const size_t end = font.Samples.DwordAt(sample, SampleEndField);
        const size_t loopStart = font.Samples.DwordAt(sample, LoopStartField);
        const size_t loopEnd = font.Samples.DwordAt(sample, LoopEndField);
        if (start >= end || end > available || loopStart < start || loopStart > end || loopEnd < start || loopEnd > end)
            return false;
        // Samples may share points; copied apart they must still come to
        // no more than the file holds, whatever its headers say.
        const size_t at = points.size() / PointSize;
        if (at + (end - start) > available + GuardPoints * kept.size())
            return false;
        points.append(font.SampleData.substr(start * PointSize, (end - start) * PointSize));
        points.append(GuardPoints * PointSize, '\0');

        std::string header = font.Samples.Record(sample);
        PutDword(header, SampleStartField, at);
        PutDword(header, SampleEndField, at + (end - start));
        PutDword(header, LoopStartField, at + (loopStart - start));
        PutDword(header, LoopEndField, at + (loopEnd - start));
        const bool stereo = font.Samples.WordAt(sample, SampleTypeField) != MonoSample;
        PutWord(header, SampleLinkField, stereo ? newIndex[font.Samples.WordAt(sample, SampleLinkField)] : 0);
        headers += header;
    }
    headers += font.Samples.Record(font.Samples.Count() - 1);
    return true;
}

// Appends a chunk's header and returns where its size goes.
size_t OpenChunk(std::string& out, std::string_view id)
{
    out += id;
    const size_t sizeAt = out.size();
    out.append(4, '\0');
    return sizeAt;
}

void CloseChunk(std::string& out, size_t sizeAt)
{
    PutDword(out, sizeAt, out.size() - sizeAt - 4);
}

void AppendChunk(std::string& out, std::string_view id, std::string_view body)
{
    const size_t sizeAt = OpenChunk(out, id);
    out += body;
    CloseChunk(out, sizeAt);
}

} // namespace

NotesPlayed NotesPlayed::All()
{
    NotesPlayed all;
    for (auto& velocities : all.velocities_)
        velocities.set();
    return all;
}

void NotesPlayed::Add(int key, int velocity)
{
    if (key >= 0 && key < Range && velocity >= 0 && velocity < Range)
        velocities_[static_cast<size_t>(key)].set(static_cast<size_t>(velocity));
}

void NotesPlayed::Add(const NotesPlayed& other)
{
    for (size_t key = 0; key < velocities_.size(); ++key)
        velocities_[key] |= other.velocities_[key];
}

bool NotesPlayed::Has(int key, int velocity) const
{
    return key >= 0 && key < Range && velocity >= 0 && velocity < Range
           && velocities_[static_cast<size_t>(key)].test(static_cast<size_t>(velocity));
}

bool NotesPlayed::Empty() const
{
    return std::none_of(velocities_.begin(), velocities_.end(), [](const auto& v) { return v.any(); });
}

NotesPlayed NotesPlayed::Within(int lowKey, int highKey, int lowVelocity, int highVelocity) const
{
    std::bitset<Range> velocities;
    for (int v = std::max(lowVelocity, 0); v <= std::min(highVelocity, Range - 1); ++v)
        velocities.set(static_cast<size_t>(v));
    NotesPlayed within;
    for (int key = std::max(lowKey, 0); key <= std::min(highKey, Range - 1); ++key)
        within.velocities_[static_cast<size_t>(key)] = velocities_[static_cast<size_t>(key)] & velocities;
    return within;
}

std::optional<std::vector<SoundfontPreset>> SoundfontPresets(std::string_view sf2)
{
    const auto font = ReadSoundfont(sf2);
    if (!font)
        return std::nullopt;
    std::vector<SoundfontPreset> presets;
    for (size_t i = 0; i + 1 < font->Presets.Headers.Count(); ++i)
        presets.push_back(PresetOf(font->Presets.Headers, i));
    return presets;
}

std::optional<std::string> SoundfontSubset(std::string_view sf2, const PresetsToKeep& keep)
{
    const auto font = ReadSoundfont(sf2);
    if (!font)
        return std::nullopt;

    std::vector<size_t> presets;
    std::vector<NotesPlayed> presetNotes;
    for (size_t i = 0; i + 1 < font->Presets.Headers.Count(); ++i) {
        const auto found = keep.find(PresetOf(font->Presets.Headers, i));
        if (found != keep.end()) {
            presets.push_back(i);
            presetNotes.push_back(found->second);
        }
    }

    const std::vector<NotesPlayed> instrumentReach = font->Presets.Reach(presets, presetNotes);
    std::vector<size_t> instruments;
    std::vector<size_t> instrumentIndex;
    Renumber(Reached(instrumentReach), instruments, instrumentIndex);
    std::vector<NotesPlayed> instrumentNotes;
    for (size_t instrument : instruments)
        instrumentNotes.push_back(instrumentReach[instrument]);

    std::vector<bool> usedSamples = Reached(font->Instruments.Reach(instruments, instrumentNotes));
    if (!AddStereoPartners(font->Samples, usedSamples))
        return std::nullopt;
    std::vector<size_t> samples;
    std::vector<size_t> sampleIndex;
    Renumber(usedSamples, samples, sampleIndex);
    // The synthesiser loads no soundfont without sample points.
    if (samples.empty())
        return std::nullopt;

    const auto presetTables = CopyLevel(font->Presets, presets, presetNotes, instrumentIndex);
    const auto instrumentTables = CopyLevel(font->Instruments, instruments, instrumentNotes, sampleIndex);
    std::string points;
    std::string sampleHeaders;
    if (!presetTables || !instrumentTables || !CopySamples(*font, samples, sampleIndex, points, sampleHeaders))
        return std::nullopt;

    std::string out = "RIFF";
    out.append(4, '\0');
    out += "sfbk";
    AppendChunk(out, "LIST", font->InfoList);

    const size_t sampleList = OpenChunk(out, "LIST");
    out += "sdta";
    AppendChunk(out, "smpl", points);
    CloseChunk(out, sampleList);

    const size_t tables = OpenChunk(out, "LIST");
    out += "pdta";
    AppendChunk(out, "phdr", presetTables->Headers);
    AppendChunk(out, "pbag", presetTables->Bags);
    AppendChunk(out, "pmod", presetTables->Modulators);
    AppendChunk(out, "pgen", presetTables->Generators);
    AppendChunk(out, "inst", instrumentTables->Headers);
    AppendChunk(out, "ibag", instrumentTables->Bags);
    AppendChunk(out, "imod", instrumentTables->Modulators);
    AppendChunk(out, "igen", instrumentTables->Generators);
    AppendChunk(out, "shdr", sampleHeaders);
    CloseChunk(out, tables);

    if (out.size() - 8 > UINT32_MAX)
        return std::nullopt;
    CloseChunk(out, 4);
    return out;
}
