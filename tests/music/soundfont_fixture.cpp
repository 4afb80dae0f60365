/*
 * Turns a soundfont held as plain records into the bytes of an SF2 file and back, and builds the
 * small font the tests start from. Writing runs from the records through WriteLevel, which
 * flattens the zones of presets or instruments into index tables, to Chunk, which nests the tables
 * into lists. Reading goes the other way: ChunksIn finds the chunks and ReadLevel rebuilds the
 * zones from the indices. Both sides rest on one rule: zones, generators and modulators end where
 * those of the next record begin, so their tables close with a terminal record.
 */
#include "music/soundfont_fixture.h"

#include <stdexcept>

namespace {

constexpr uint32_t SilencePoints = 46;

void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The field is 20 bytes and ends in a zero, so a name is cut to 19 characters; a longer one would
// not read back equal.
void PutName(std::string& out, const std::string& name)
{
    std::string field = name.substr(0, 19);
    field.resize(20, '\0');
    out += field;
}

// The size counts the body alone. No padding byte is added, though RIFF starts chunks at even
// offsets, so callers have to pass bodies of even length.
std::string Chunk(const std::string& id, const std::string& body)
{
    std::string out = id;
    Put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

struct Tables {
    std::string Headers;
    std::string Bags;
    std::string Modulators;
    std::string Generators;
};

// Walks the zones once with running counts that serve as indices: each header and bag takes the
// counts as they stand before its own contents are added. In SmallSoundfont the instrument lead
// has three zones, six generators and two modulators, so the next header, pad, gets bag 3, and
// that bag gets generator 6 and modulator 2.
Tables WriteLevel(const std::vector<FixtureHeader>& headers, bool presets)
{
    Tables t;
    uint32_t bags = 0;
    uint32_t gens = 0;
    uint32_t mods = 0;
    // A preset header takes 20 + 2 + 2 + 2 + 12 = 38 bytes, an instrument header 20 + 2 = 22;
    // ReadLevel counts on these sizes.
    auto header = [&](const std::string& name, int program, int bank) {
        PutName(t.Headers, name);
        if (presets) {
            Put16(t.Headers, static_cast<uint32_t>(program));
            Put16(t.Headers, static_cast<uint32_t>(bank));
        }
        Put16(t.Headers, bags);
        if (presets)
            t.Headers.append(12, '\0');
    };
    for (const FixtureHeader& h : headers) {
        header(h.Name, h.Program, h.Bank);
        for (const FixtureZone& zone : h.Zones) {
            Put16(t.Bags, gens);
            Put16(t.Bags, mods);
            ++bags;
            for (const FixtureGenerator& g : zone.Generators) {
                Put16(t.Generators, g.Oper);
                Put16(t.Generators, g.Amount);
                ++gens;
            }
            for (const std::string& m : zone.Modulators) {
                t.Modulators += m;
                ++mods;
            }
        }
    }
    // The terminal header and bag carry the final counts, which give the last real header and the
    // last zone their ends. They have to come after the loop, when the counts are complete.
    header(presets ? "EOP" : "EOI", 0, 0);
    Put16(t.Bags, gens);
    Put16(t.Bags, mods);
    t.Generators.append(4, '\0');
    t.Modulators.append(10, '\0');
    return t;
}

// Little-endian reads, each checked through Need. It keeps a reference, so the string has to
// outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    uint32_t U16(size_t at) const
    {
        Need(at, 2);
        // Without the casts to uint8_t a char above 0x7F could be negative, and its sign bits
        // would fill the upper part of the result.
        return static_cast<uint8_t>(bytes_[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at + 1])) << 8;
    }
    uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::string Text(size_t at, size_t size) const
    {
        Need(at, size);
        return bytes_.substr(at, size);
    }
    void Need(size_t at, size_t size) const
    {
        // Checking at first keeps the subtraction from wrapping, and subtracting instead of adding
        // keeps a huge size from overflowing the sum.
        if (at > bytes_.size() || size > bytes_.size() - at)
            throw std::runtime_error("the file ends early");
    }

private:
    const std::string& bytes_;
};

struct Found {
    size_t At = 0;
    uint32_t Size = 0;
};

// The chunks of a list, in order, by their ids.
std::vector<std::pair<std::string, Found>> ChunksIn(const Reader& r, size_t at, size_t end)
{
    // Need holds a chunk to the file, not to its list. One that reaches past the list but not past
    // the file leaves at beyond end, and the check after the loop throws.
    std::vector<std::pair<std::string, Found>> chunks;
    while (at < end) {
        const std::string id = r.Text(at, 4);
        const uint32_t size = r.U32(at + 4);
        r.Need(at + 8, size);
        chunks.push_back({id, Found{at + 8, size}});
        at += 8 + size;
    }
    if (at != end)
        throw std::runtime_error("a chunk runs past its list");
    return chunks;
}

std::string NameAt(const Reader& r, size_t at)
{
    std::string name = r.Text(at, 20);
    return name.substr(0, name.find('\0'));
}

// Undoes WriteLevel. The zones of header i run from its own bag index to that of header i + 1, and
// the next bag bounds a zone's generators and modulators in the same way. The terminal header
// serves only as a bound and is not returned.
std::vector<FixtureHeader> ReadLevel(const Reader& r, const Found& headers, const Found& bags, const Found& mods,
                                     const Found& gens, bool presets)
{
    const size_t headerSize = presets ? 38 : 22;
    const size_t bagField = presets ? 24 : 20;
    if (headers.Size % headerSize != 0 || bags.Size % 4 != 0 || mods.Size % 10 != 0 || gens.Size % 4 != 0)
        throw std::runtime_error("a table of odd size");
    const size_t count = headers.Size / headerSize;
    std::vector<FixtureHeader> out;
    for (size_t i = 0; i + 1 < count; ++i) {
        const size_t h = headers.At + i * headerSize;
        FixtureHeader header;
        header.Name = NameAt(r, h);
        if (presets) {
            header.Program = static_cast<int>(r.U16(h + 20));
            header.Bank = static_cast<int>(r.U16(h + 22));
        }
        const uint32_t firstBag = r.U16(h + bagField);
        const uint32_t endBag = r.U16(h + headerSize + bagField);
        for (uint32_t b = firstBag; b < endBag; ++b) {
            // Bag b + 1 is read too, so it has to exist. With three bags, 12 bytes, b = 1 passes
            // as 8 < 12, and b = 2, the terminal bag, throws as 12 >= 12. The generators and
            // modulators below follow the same rule, which keeps their terminal records out of a
            // zone.
            if ((b + 1) * 4 >= bags.Size)
                throw std::runtime_error("a zone past the bags");
            FixtureZone zone;
            for (uint32_t g = r.U16(bags.At + b * 4); g < r.U16(bags.At + b * 4 + 4); ++g) {
                if ((g + 1) * 4 >= gens.Size)
                    throw std::runtime_error("a generator past the table");
                zone.Generators.push_back(FixtureGenerator{static_cast<uint16_t>(r.U16(gens.At + g * 4)),
                                                           static_cast<uint16_t>(r.U16(gens.At + g * 4 + 2))});
            }
            for (uint32_t m = r.U16(bags.At + b * 4 + 2); m < r.U16(bags.At + b * 4 + 6); ++m) {
                if ((m + 1) * 10 >= mods.Size)
                    throw std::runtime_error("a modulator past the table");
                zone.Modulators.push_back(r.Text(mods.At + m * 10, 10));
            }
            header.Zones.push_back(zone);
        }
        out.push_back(header);
    }
    return out;
}

} // namespace

std::string SoundfontFixture::Bytes() const
{
    std::string info = "INFO";
    std::string version;
    Put16(version, 2);
    Put16(version, 1);
    info += Chunk("ifil", version);
    // The explicit lengths bring the closing zero into the string and make the two bodies even, 8
    // and 6 bytes.
    info += Chunk("isng", std::string("EMU8000\0", 8));
    info += Chunk("INAM", std::string("Small\0", 6));

    std::string points;
    std::string shdr;
    for (const FixtureSample& s : Samples) {
        // Taken before the points are added, at two bytes a point. In SmallSoundfont the first
        // sample has 10 points, so the second starts at 10 + 46 = 56.
        const auto start = static_cast<uint32_t>(points.size() / 2);
        for (int16_t p : s.Points)
            Put16(points, static_cast<uint16_t>(p));
        points.append(SilencePoints * 2, '\0');
        PutName(shdr, s.Name);
        Put32(shdr, start);
        Put32(shdr, start + static_cast<uint32_t>(s.Points.size()));
        // Loops are stored from the start of all the points, not of the sample. The sum is
        // unsigned and wraps: a LoopStart of -1u in a sample starting at 56 is written as 55.
        Put32(shdr, start + s.LoopStart);
        Put32(shdr, start + s.LoopEnd);
        Put32(shdr, 22050);
        shdr += static_cast<char>(60);
        shdr += '\0';
        Put16(shdr, s.Link);
        Put16(shdr, s.Type);
    }
    PutName(shdr, "EOS");
    shdr.append(26, '\0');

    const Tables p = WriteLevel(Presets, true);
    const Tables i = WriteLevel(Instruments, false);
    const std::string pdta = "pdta" + Chunk("phdr", p.Headers) + Chunk("pbag", p.Bags) + Chunk("pmod", p.Modulators)
                             + Chunk("pgen", p.Generators) + Chunk("inst", i.Headers) + Chunk("ibag", i.Bags)
                             + Chunk("imod", i.Modulators) + Chunk("igen", i.Generators) + Chunk("shdr", shdr);
    const std::string body = "sfbk" + Chunk("LIST", info) + Chunk("LIST", "sdta" + Chunk("smpl", points))
                             + Chunk("LIST", pdta);
    return Chunk("RIFF", body);
}

SoundfontFixture ReadFixture(const std::string& sf2, FixtureLayout* layout)
{
    const Reader r(sf2);
    // The size is compared last: by then the read at 8 has shown that there are at least 12 bytes,
    // so size() - 8 cannot wrap.
    if (r.Text(0, 4) != "RIFF" || r.Text(8, 4) != "sfbk" || r.U32(4) != sf2.size() - 8)
        throw std::runtime_error("not an SF2 file");
    const auto top = ChunksIn(r, 12, sf2.size());
    if (top.size() != 3)
        throw std::runtime_error("not three lists");
    const char* const kinds[] = {"INFO", "sdta", "pdta"};
    for (size_t i = 0; i < 3; ++i)
        if (top[i].first != "LIST" || r.Text(top[i].second.At, 4) != kinds[i])
            throw std::runtime_error(std::string("no ") + kinds[i] + " list");
    const auto sdta = ChunksIn(r, top[1].second.At + 4, top[1].second.At + top[1].second.Size);
    const auto pdta = ChunksIn(r, top[2].second.At + 4, top[2].second.At + top[2].second.Size);
    if (sdta.size() != 1 || sdta[0].first != "smpl" || pdta.size() != 9)
        throw std::runtime_error("unexpected chunks");
    const char* const tables[] = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
    for (size_t i = 0; i < 9; ++i)
        if (pdta[i].first != tables[i])
            throw std::runtime_error(std::string("no ") + tables[i] + " in its place");

    SoundfontFixture font;
    font.Presets = ReadLevel(r, pdta[0].second, pdta[1].second, pdta[2].second, pdta[3].second, true);
    font.Instruments = ReadLevel(r, pdta[4].second, pdta[5].second, pdta[6].second, pdta[7].second, false);
    const Found smpl = sdta[0].second;
    const Found shdr = pdta[8].second;
    if (shdr.Size % 46 != 0 || shdr.Size == 0)
        throw std::runtime_error("sample headers of odd size");
    FixtureLayout found;
    found.Info = r.Text(top[0].second.At, top[0].second.Size);
    for (size_t i = 0; i + 1 < shdr.Size / 46; ++i) {
        const size_t h = shdr.At + i * 46;
        FixtureSample s;
        s.Name = NameAt(r, h);
        const uint32_t start = r.U32(h + 20);
        const uint32_t end = r.U32(h + 24);
        if (start > end || end * 2 > smpl.Size)
            throw std::runtime_error("a sample outside the sample data");
        for (uint32_t p = start; p < end; ++p)
            s.Points.push_back(static_cast<int16_t>(r.U16(smpl.At + p * 2)));
        // Counts from the sample's first point again, reversing the sum in Bytes.
        s.LoopStart = r.U32(h + 28) - start;
        s.LoopEnd = r.U32(h + 32) - start;
        s.Link = static_cast<uint16_t>(r.U16(h + 42));
        s.Type = static_cast<uint16_t>(r.U16(h + 44));
        found.SampleStarts.push_back(start);
        // A sample too near the end of the points counts as lacking silence. One such sample
        // clears the flag for the whole file.
        for (uint32_t p = end; p < end + SilencePoints; ++p)
            if (p * 2 + 2 > smpl.Size || r.U16(smpl.At + p * 2) != 0)
                found.SilenceAfterEachSample = false;
        font.Samples.push_back(s);
    }
    // Filled only at the end, so a file that throws leaves the caller's layout as it was.
    if (layout != nullptr)
        *layout = found;
    return font;
}

// The low key goes in the low byte and the high key in the high byte: KeyRange(60, 127) gives 60 +
// 127 * 256 = 32572.
FixtureGenerator KeyRange(int low, int high)
{
    return FixtureGenerator{43, static_cast<uint16_t>(low | high << 8)};
}

FixtureGenerator VelocityRange(int low, int high)
{
    return FixtureGenerator{44, static_cast<uint16_t>(low | high << 8)};
}

FixtureGenerator UseInstrument(int index)
{
    return FixtureGenerator{41, static_cast<uint16_t>(index)};
}

FixtureGenerator UseSample(int index)
{
    return FixtureGenerator{53, static_cast<uint16_t>(index)};
}

// Negative times are kept in two's complement: -1200, half a second, becomes 64336.
FixtureGenerator Attack(int timecents)
{
    return FixtureGenerator{34, static_cast<uint16_t>(static_cast<int16_t>(timecents))};
}

std::string Modulator(int amount)
{
    std::string m;
    Put16(m, 2);  // note-on velocity
    Put16(m, 48); // to the initial attenuation
    Put16(m, static_cast<uint16_t>(amount));
    Put16(m, 0);
    Put16(m, 0);
    return m;
}

SoundfontFixture SmallSoundfont()
{
    // A ramp in steps of 37, from a different start for each sample, so points taken from the
    // wrong sample show up: points(100, 10) runs from 100 to 433.
    auto points = [](int first, int count) {
        std::vector<int16_t> p;
        for (int i = 0; i < count; ++i)
            p.push_back(static_cast<int16_t>(first + 37 * i));
        return p;
    };
    SoundfontFixture font;
    font.Samples = {
        {"lead-low", points(100, 10), 2, 8},
        {"lead-high", points(2000, 8), 1, 7},
        {"pad-left", points(-500, 6), 0, 6, 4, 3},
        {"pad-right", points(-900, 6), 0, 6, 2, 2},
        {"spare", points(7000, 12), 3, 9},
        {"soft-quiet", points(300, 5), 0, 5},
        {"soft-loud", points(-3000, 7), 2, 7},
    };
    // The modulator amounts differ from zone to zone, 1 to 4 here and 10 and 11 in the presets, so
    // one that lands in another zone is noticed.
    font.Instruments = {
        {"lead", 0, 0,
         {{{Attack(-1200)}, {Modulator(1)}},
          {{KeyRange(0, 59), Attack(100), UseSample(0)}, {Modulator(2)}},
          {{KeyRange(60, 127), UseSample(1)}, {}}}},
        {"pad", 0, 0, {{{UseSample(2)}, {Modulator(3)}}}},
        {"spare", 0, 0, {{{UseSample(4)}, {}}}},
        {"soft", 0, 0,
         {{{VelocityRange(0, 63), UseSample(5)}, {}},
          {{VelocityRange(64, 127), UseSample(6)}, {Modulator(4)}},
          // A velocity range out of its place, where a synthesiser passes over it.
          {{Attack(5), VelocityRange(100, 127), UseSample(5)}, {}}}},
    };
    font.Presets = {
        {"lead", 0, 5, {{{UseInstrument(0)}, {Modulator(10)}}}},
        {"pad", 0, 7, {{{Attack(50)}, {}}, {{UseInstrument(1)}, {Modulator(11)}}}},
        {"kit", 128, 0, {{{KeyRange(30, 40), UseInstrument(0)}, {}}}},
        {"spare", 0, 9, {{{UseInstrument(2)}, {}}}},
        {"soft", 0, 11, {{{UseInstrument(3)}, {}}}},
    };
    return font;
}
