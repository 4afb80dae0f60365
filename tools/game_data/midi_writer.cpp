/*
 * Collects musical events as ready-made MIDI bytes and turns them into a standard MIDI file. Each
 * track method encodes its message at once and stores it with an absolute tick and a rank; sorting
 * and the change to relative times wait until the track is encoded, so calls may come in any
 * order. The file encoder then puts a header before the finished track chunks.
 */
#include "tools/game_data/midi_writer.h"

#include <algorithm>
#include <cmath>

namespace {

enum Rank { MetaRank = 0, NoteOffRank = 1, ControlRank = 2, NoteOnRank = 3 };

uint8_t Clamp7(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 127));
}

}  // namespace

Bytes EncodeVariableLength(uint32_t value)
{
    // The lowest seven bits go in first, without the top bit, so zero still yields one byte. 200
    // gives 0x48, then 0x81, and is returned reversed as 81 48.
    Bytes reversed{static_cast<uint8_t>(value & 0x7F)};
    value >>= 7;
    while (value > 0) {
        reversed.push_back(static_cast<uint8_t>(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    return Bytes(reversed.rbegin(), reversed.rend());
}

void MidiTrack::Add(uint32_t tick, int rank, Bytes data)
{
    events_.push_back(Event{tick, rank, std::move(data)});
}

void MidiTrack::TrackName(uint32_t tick, const std::string& name)
{
    // The length counts bytes, not characters.
    Bytes data{0xFF, 0x03};
    const Bytes length = EncodeVariableLength(static_cast<uint32_t>(name.size()));
    data.insert(data.end(), length.begin(), length.end());
    PutText(data, name);
    Add(tick, MetaRank, std::move(data));
}

void MidiTrack::Tempo(uint32_t tick, double beatsPerMinute)
{
    // 120 beats per minute gives 500000, stored in three bytes as 07 A1 20.
    const auto microsecondsPerQuarter = static_cast<uint32_t>(std::lround(60000000.0 / beatsPerMinute));
    Add(tick, MetaRank,
        Bytes{0xFF, 0x51, 0x03, static_cast<uint8_t>(microsecondsPerQuarter >> 16),
              static_cast<uint8_t>(microsecondsPerQuarter >> 8), static_cast<uint8_t>(microsecondsPerQuarter)});
}

// The denominator is a power of two: 6/8 is passed as 6 and 3.
void MidiTrack::TimeSignature(uint32_t tick, int numerator, int denominatorPower)
{
    Add(tick, MetaRank,
        Bytes{0xFF, 0x58, 0x04, static_cast<uint8_t>(numerator), static_cast<uint8_t>(denominatorPower), 24, 8});
}

void MidiTrack::ProgramChange(uint32_t tick, int channel, int program)
{
    Add(tick, ControlRank, Bytes{static_cast<uint8_t>(0xC0 | (channel & 0x0F)), Clamp7(program)});
}

void MidiTrack::ControlChange(uint32_t tick, int channel, int controller, int value)
{
    Add(tick, ControlRank,
        Bytes{static_cast<uint8_t>(0xB0 | (channel & 0x0F)), Clamp7(controller), Clamp7(value)});
}

void MidiTrack::Note(uint32_t tick, uint32_t duration, int channel, int key, int velocity)
{
    const auto status = static_cast<uint8_t>(channel & 0x0F);
    // Velocity stays at 1 or more because a note on with velocity 0 means note off.
    Add(tick, NoteOnRank, Bytes{static_cast<uint8_t>(0x90 | status), Clamp7(key), static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
    // A zero duration becomes one tick; otherwise the note off would sort before its own note on.
    Add(tick + std::max<uint32_t>(duration, 1), NoteOffRank, Bytes{static_cast<uint8_t>(0x80 | status), Clamp7(key), 64});
}

uint32_t MidiTrack::LastTick() const
{
    uint32_t last = 0;
    for (const Event& e : events_)
        last = std::max(last, e.tick);
    return last;
}

Bytes MidiTrack::Encode() const
{
    std::vector<Event> sorted = events_;
    // Note offs precede note ons at the same tick, so a repeated key is not silenced as it starts.
    // Stability keeps insertion order within equal ranks.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.rank < b.rank;
    });

    Bytes body;
    uint32_t now = 0;
    for (const Event& e : sorted) {
        // Ticks 0, 96, 96 become deltas 0, 96, 0.
        const Bytes delta = EncodeVariableLength(e.tick - now);
        body.insert(body.end(), delta.begin(), delta.end());
        body.insert(body.end(), e.data.begin(), e.data.end());
        now = e.tick;
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});

    Bytes chunk;
    PutText(chunk, "MTrk");
    PutBig32(chunk, static_cast<uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes EncodeMidiFile(const std::vector<MidiTrack>& tracks, uint16_t ticksPerQuarter)
{
    Bytes out;
    PutText(out, "MThd");
    // The header's length covers the three 16-bit fields that follow.
    PutBig32(out, 6);
    PutBig16(out, 1);
    PutBig16(out, static_cast<uint32_t>(tracks.size()));
    PutBig16(out, ticksPerQuarter);
    for (const MidiTrack& track : tracks) {
        const Bytes chunk = track.Encode();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}
