/*
 * Turns the bytes of WAV and MIDI files into sample and note lists that checks can look at. A file
 * is first read whole into a string; the two parsers then walk that string by position, taking
 * fixed-size numbers through the bounds-checked byte helpers. Malformed input ends in an
 * exception, so a caller gets either a whole result or none. The time query works on a parsed MIDI
 * result, since it needs the tempo changes and tick resolution gathered there.
 */
#include "game_data/media_readers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Least significant byte first, as RIFF stores numbers: the loop starts at the last byte, so 01 02
// gives 0x0201, or 513.
uint32_t Little(const std::string& b, size_t pos, int bytes)
{
    if (pos + static_cast<size_t>(bytes) > b.size())
        throw std::runtime_error("file ends early");
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[pos + static_cast<size_t>(i)]);
    return v;
}

// Most significant byte first, as MIDI stores numbers: 01 02 gives 0x0102, or 258.
uint32_t Big(const std::string& b, size_t pos, int bytes)
{
    if (pos + static_cast<size_t>(bytes) > b.size())
        throw std::runtime_error("file ends early");
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<uint8_t>(b[pos + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps line endings and other bytes unchanged, which matters for sizes and byte
    // comparisons. An empty file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

WavFile ReadWav(const std::string& b)
{
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("not a RIFF WAVE file");
    // The RIFF size leaves out the eight bytes of its own tag and size field: a 44-byte file must
    // store 36.
    if (Little(b, 4, 4) + 8 != b.size())
        throw std::runtime_error("RIFF size does not match the file");
    WavFile wav;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::string id = b.substr(pos, 4);
        const uint32_t size = Little(b, pos + 4, 4);
        const size_t body = pos + 8;
        if (body + size > b.size())
            throw std::runtime_error("chunk runs past the end");
        if (id == "fmt ") {
            wav.format = static_cast<int>(Little(b, body, 2));
            wav.channels = static_cast<int>(Little(b, body + 2, 2));
            wav.sampleRate = static_cast<int>(Little(b, body + 4, 4));
            const uint32_t byteRate = Little(b, body + 8, 4);
            const uint32_t blockAlign = Little(b, body + 12, 2);
            wav.bitsPerSample = static_cast<int>(Little(b, body + 14, 2));
            // Both derived fields must agree with the basic ones: mono 16-bit sound at 22050 Hz
            // needs a block of 2 bytes and 44100 bytes a second.
            if (blockAlign != static_cast<uint32_t>(wav.channels * wav.bitsPerSample / 8) ||
                byteRate != blockAlign * static_cast<uint32_t>(wav.sampleRate))
                throw std::runtime_error("inconsistent format chunk");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wav.bitsPerSample != 16)
                throw std::runtime_error("data before a 16-bit format chunk");
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<int16_t>(Little(b, body + i, 2)));
        }
        // Chunks are padded to an even length and the stored size leaves the pad out: a body of 5
        // bytes moves on by 6. Unknown chunks are skipped the same way.
        pos = body + size + (size % 2);
    }
    return wav;
}

// Seven bits a byte, highest group first, with the top bit set on all but the last: 81 48 gives 1
// * 128 + 72 = 200. It leaves pos just after the number.
uint32_t ReadVariableLength(const std::string& b, size_t& pos)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= b.size())
            throw std::runtime_error("variable-length number runs past the end");
        const auto byte = static_cast<uint8_t>(b[pos++]);
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return value;
    }
    throw std::runtime_error("variable-length number longer than four bytes");
}

MidiFile ReadMidi(const std::string& b)
{
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0 || Big(b, 4, 4) != 6)
        throw std::runtime_error("no MIDI header");
    MidiFile midi;
    midi.format = static_cast<int>(Big(b, 8, 2));
    midi.declaredTracks = static_cast<int>(Big(b, 10, 2));
    midi.ticksPerQuarter = static_cast<int>(Big(b, 12, 2));
    size_t pos = 14;
    while (pos < b.size()) {
        if (b.compare(pos, 4, "MTrk") != 0)
            throw std::runtime_error("expected a track chunk");
        const uint32_t length = Big(b, pos + 4, 4);
        size_t p = pos + 8;
        const size_t end = p + length;
        if (end > b.size())
            throw std::runtime_error("track runs past the end of the file");
        const int track = midi.tracksRead++;
        // Each track counts its delta times from zero and keeps its own running status and open
        // notes.
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        std::map<std::pair<int, int>, std::vector<MidiNote>> sounding;
        while (p < end && !ended) {
            tick += ReadVariableLength(b, p);
            auto byte = static_cast<uint8_t>(b.at(p));
            // A byte without the top bit is already data under the previous status, so p stays on
            // it to be read again below.
            if (byte & 0x80) {
                status = byte;
                ++p;
            } else if (status == 0) {
                throw std::runtime_error("running status without a status");
            }
            if (status == 0xFF) {
                const auto type = static_cast<uint8_t>(b.at(p++));
                const uint32_t size = ReadVariableLength(b, p);
                // The tempo is in microseconds per quarter note: 07 A1 20 is 500000, or 120
                // quarters a minute.
                if (type == 0x51 && size == 3)
                    midi.tempos.emplace_back(tick, Big(b, p, 3));
                if (type == 0x2F)
                    ended = true;
                p += size;
                // Meta and system exclusive events cancel running status; the next event must
                // bring its own status byte.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                p += ReadVariableLength(b, p);
                status = 0;
            } else {
                const int channel = status & 0x0F;
                const int kind = status & 0xF0;
                const int data1 = static_cast<uint8_t>(b.at(p++));
                const int data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : static_cast<uint8_t>(b.at(p++));
                if (kind == 0x90 && data2 > 0) {
                    sounding[{channel, data1}].push_back(MidiNote{track, channel, data1, data2, tick, tick});
                } else if (kind == 0x80 || (kind == 0x90 && data2 == 0)) {
                    // A note-on with velocity 0 also ends a note. When one key was struck twice,
                    // the earliest strike ends first; an off with nothing open is ignored. Notes
                    // are therefore listed by when they end, not when they start.
                    auto& open = sounding[{channel, data1}];
                    if (!open.empty()) {
                        MidiNote note = open.front();
                        open.erase(open.begin());
                        note.off = tick;
                        midi.notes.push_back(note);
                    }
                } else if (kind == 0xC0) {
                    midi.programs.push_back(MidiProgram{channel, data1, tick});
                }
            }
            midi.lastTick = std::max(midi.lastTick, tick);
        }
        if (!ended)
            throw std::runtime_error("track without an end-of-track event");
        for (const auto& [key, open] : sounding)
            midi.unmatchedNoteOns += static_cast<int>(open.size());
        pos = end;
    }
    return midi;
}

// Adds up the stretches between tempo changes, starting from the MIDI default of 500000. With 480
// ticks a quarter and a change to 250000 at tick 480, tick 960 is at 0.5 + 0.25 = 0.75 seconds.
double MidiFile::SecondsAt(uint32_t tick) const
{
    std::vector<std::pair<uint32_t, uint32_t>> changes = tempos;
    // Tempos were collected track by track, so they may be out of time order; the unsigned at -
    // from relies on ascending ticks.
    std::sort(changes.begin(), changes.end());
    double seconds = 0;
    uint32_t from = 0;
    uint32_t tempo = 500000;
    for (const auto& [at, microseconds] : changes) {
        if (at >= tick)
            break;
        seconds += (at - from) * (tempo / 1e6) / ticksPerQuarter;
        from = at;
        tempo = microseconds;
    }
    return seconds + (tick - from) * (tempo / 1e6) / ticksPerQuarter;
}
