#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/game_data/binary_file.h"

// Encodes a number as a MIDI variable-length quantity: seven bits a byte,
// most significant first, every byte but the last with its top bit set.
Bytes EncodeVariableLength(uint32_t value);

// One track of a standard MIDI file. Events are collected with absolute
// times in ticks, in any order, and sorted when the track is encoded.
class MidiTrack {
public:
    void TrackName(uint32_t tick, const std::string& name);
    void Tempo(uint32_t tick, double beatsPerMinute);
    void TimeSignature(uint32_t tick, int numerator, int denominatorPower);
    void ProgramChange(uint32_t tick, int channel, int program);
    void ControlChange(uint32_t tick, int channel, int controller, int value);
    // A note on at `tick` and its note off `duration` ticks later.
    void Note(uint32_t tick, uint32_t duration, int channel, int key, int velocity);

    // The MTrk chunk, closed with an end-of-track event at the last event.
    Bytes Encode() const;

    uint32_t LastTick() const;

private:
    struct Event {
        uint32_t tick;
        int rank;   // at equal times: meta first, then note offs, controls, note ons
        Bytes data;
    };
    void Add(uint32_t tick, int rank, Bytes data);
    std::vector<Event> events_;
};

// A format 1 file: one header chunk and the tracks in order.
Bytes EncodeMidiFile(const std::vector<MidiTrack>& tracks, uint16_t ticksPerQuarter);
