#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Readers for the generated sound and music files, written apart from the
// generator's writers so that the two check each other. Each throws
// std::runtime_error on a malformed file.

std::string ReadWholeFile(const std::string& path);

struct WavFile {
    int format = 0;          // 1 is PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0; }
};
WavFile ReadWav(const std::string& bytes);

struct MidiNote {
    int track;
    int channel;
    int key;
    int velocity;
    uint32_t on;
    uint32_t off;
};

struct MidiProgram {
    int channel;
    int program;
    uint32_t tick;
};

struct MidiFile {
    int format = -1;
    int declaredTracks = 0;
    int ticksPerQuarter = 0;
    int tracksRead = 0;
    std::vector<std::pair<uint32_t, uint32_t>> tempos;   // tick, microseconds per quarter
    std::vector<MidiNote> notes;
    std::vector<MidiProgram> programs;
    uint32_t lastTick = 0;
    int unmatchedNoteOns = 0;
    // Seconds from the start to `tick`, following the tempo changes
    // (120 beats per minute before the first).
    double SecondsAt(uint32_t tick) const;
};
MidiFile ReadMidi(const std::string& bytes);
uint32_t ReadVariableLength(const std::string& bytes, size_t& pos);
