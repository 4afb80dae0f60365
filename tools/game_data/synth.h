#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A tiny synthesiser for the sound effects: everything is computed in
// doubles at 44100 Hz and turned into 16-bit samples at the end.
inline constexpr int SoundRate = 44100;
using Wave = std::vector<double>;

Wave SilentWave(double seconds);
inline double TimeOf(size_t index) { return static_cast<double>(index) / SoundRate; }

// Adds a tone that glides exponentially from `fromHz` to `toHz` over its
// length, built of the given harmonics (amplitude of partial 1, 2, ...),
// shaped by a short attack and an exponential decay with time constant
// `decay` seconds.
void AddTone(Wave& wave, double start, double length, double fromHz, double toHz, double amplitude,
             const std::vector<double>& harmonics, double attack, double decay);

// Adds a bell: partials at inharmonic ratios, each dying away on its own.
void AddBell(Wave& wave, double start, double length, double hz, double amplitude, double decay);

// Repeatable white noise in [-1, 1].
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1) {}
    double Next();

private:
    uint32_t state_;
};

// A resonant band-pass (two-pole) whose centre can move from sample to sample.
class BandPass {
public:
    double Process(double in, double centreHz, double q);

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass whose cut-off can move from sample to sample.
class LowPass {
public:
    double Process(double in, double cutoffHz);

private:
    double y_ = 0;
};

// Scales the wave so that its loudest sample reaches `peak` (0 to 1), fades
// it in and out over the given times so that it starts and ends in silence
// without a click, and converts it to 16-bit samples.
std::vector<int16_t> FinishSound(Wave wave, double peak, double fadeIn, double fadeOut);
