#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small SF2 files built in the tests, and read back by a reader of the
// tests' own, apart from the game's subset code so that each checks the
// other.

struct FixtureGenerator {
    uint16_t Oper = 0;
    uint16_t Amount = 0;
    bool operator==(const FixtureGenerator&) const = default;
};

struct FixtureZone {
    std::vector<FixtureGenerator> Generators;
    std::vector<std::string> Modulators; // ten bytes each
    bool operator==(const FixtureZone&) const = default;
};

// A preset (with its bank and program) or an instrument.
struct FixtureHeader {
    std::string Name;
    int Bank = 0;
    int Program = 0;
    std::vector<FixtureZone> Zones;
    bool operator==(const FixtureHeader&) const = default;
};

struct FixtureSample {
    std::string Name;
    std::vector<int16_t> Points;
    uint32_t LoopStart = 0; // from the sample's first point
    uint32_t LoopEnd = 0;
    uint16_t Type = 1; // mono
    uint16_t Link = 0;
    bool operator==(const FixtureSample&) const = default;
};

struct SoundfontFixture {
    std::vector<FixtureHeader> Presets;
    std::vector<FixtureHeader> Instruments;
    std::vector<FixtureSample> Samples;
    bool operator==(const SoundfontFixture&) const = default;

    // The SF2 file: its samples one after another, each followed by 46
    // zero points, as the format asks.
    std::string Bytes() const;
};

// What a file holds besides its records.
struct FixtureLayout {
    std::string Info;                  // the INFO list's body
    std::vector<uint32_t> SampleStarts; // where each sample's points begin
    bool SilenceAfterEachSample = true; // 46 zero points at least
};

// Reads an SF2 file back; throws std::runtime_error where it is not one.
SoundfontFixture ReadFixture(const std::string& sf2, FixtureLayout* layout = nullptr);

// Generators.
FixtureGenerator KeyRange(int low, int high);
FixtureGenerator VelocityRange(int low, int high);
FixtureGenerator UseInstrument(int index);
FixtureGenerator UseSample(int index);
FixtureGenerator Attack(int timecents);
// A modulator record telling one zone's apart from another's.
std::string Modulator(int amount);

// Three melodic presets and a percussion kit over four instruments and
// five samples: "lead" (bank 0, program 5) plays "lead" (a global zone, a
// low and a high key range, each its own sample); "pad" (0, 7) plays the
// left sample of a stereo pair; "kit" (128, 0) plays "lead" too, over keys
// 30 to 40 only; "spare" (0, 9) plays "spare", with a sample of its own,
// and "soft" (0, 11) plays "soft", whose zones split velocities.
SoundfontFixture SmallSoundfont();
