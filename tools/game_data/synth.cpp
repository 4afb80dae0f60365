/*
 * Provides the building blocks of the sound effects. AddTone and AddBell mix into an existing wave
 * and drop whatever would run past its end, so layers can be added in any order. The noise source
 * and the filters work one sample at a time and carry state between calls, so samples must go
 * through them in order, with a separate object for each signal. FinishSound comes last and turns
 * the doubles into scaled, faded samples.
 */
#include "tools/game_data/synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Every tone ends with a short ramp down, so that cutting it off does not
// click.
double EndRamp(size_t index, size_t count)
{
    constexpr double Ramp = 0.006 * SoundRate;
    // Runs from `count` down to 1. The ramp covers the last 264 samples, about 6 ms, and passes
    // one half at 132 samples from the end.
    const double left = static_cast<double>(count - index);
    return left >= Ramp ? 1.0 : 0.5 - 0.5 * std::cos(M_PI * left / Ramp);
}

}  // namespace

Wave SilentWave(double seconds)
{
    return Wave(static_cast<size_t>(std::lround(seconds * SoundRate)), 0.0);
}

void AddTone(Wave& wave, double start, double length, double fromHz, double toHz, double amplitude,
             const std::vector<double>& harmonics, double attack, double decay)
{
    const auto first = static_cast<size_t>(start * SoundRate);
    const auto count = static_cast<size_t>(length * SoundRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < wave.size(); ++i) {
        const double t = TimeOf(i);
        // Equal times give equal pitch ratios: from 240 to 90 Hz the halfway point is about 147
        // Hz, not 165. `fromHz` is a divisor and must not be 0.
        const double hz = fromHz * std::pow(toHz / fromHz, t / length);
        // The phase is summed up sample by sample, so a changing pitch bends the wave without
        // jumps. Computing it as hz times t would give the wrong pitch during a glide.
        phase += 2 * M_PI * hz / SoundRate;
        double value = 0;
        for (size_t h = 0; h < harmonics.size(); ++h) {
            // Partials above the hearing range would only fold back as noise.
            if (hz * static_cast<double>(h + 1) < SoundRate * 0.45)
                value += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        }
        const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay) * EndRamp(i, count);
        wave[first + i] += amplitude * envelope * value;
    }
}

// The pitch is fixed, so the phase comes straight from the time. The partials are not checked
// against the sample rate here: the highest, at 5.4 times `hz`, stays below half of it only while
// `hz` is under about 4080.
void AddBell(Wave& wave, double start, double length, double hz, double amplitude, double decay)
{
    struct Partial {
        double ratio;
        double level;
        double life;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {2.76, 0.3, 0.45}, {5.4, 0.12, 0.25}};
    const auto first = static_cast<size_t>(start * SoundRate);
    const auto count = static_cast<size_t>(length * SoundRate);
    for (size_t i = 0; i < count && first + i < wave.size(); ++i) {
        const double t = TimeOf(i);
        const double attack = std::min(1.0, t / 0.004) * EndRamp(i, count);
        double value = 0;
        // High partials fade first: with a decay of 0.12 s the top one has a time constant of only
        // 0.03 s.
        for (const Partial& p : partials)
            value += p.level * std::exp(-t / (decay * p.life)) * std::sin(2 * M_PI * hz * p.ratio * t);
        wave[first + i] += amplitude * attack * value;
    }
}

// A 32-bit xorshift generator. A state of 0 would stay 0 for good, which is why the constructor
// replaces a seed of 0 by 1; from any other state it never gets there.
double NoiseSource::Next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;
}

double BandPass::Process(double in, double centreHz, double q)
{
    // The coefficients are worked out again on every call, which lets the centre move while the
    // stored samples carry on.
    const double w = 2 * M_PI * centreHz / SoundRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0;
    const double b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w) / a0;
    const double a2 = (1 - alpha) / a0;
    // The previous input has no weight in this filter; x1_ is kept only to become x2_ on the next
    // call.
    const double out = b0 * in + b2 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return out;
}

double LowPass::Process(double in, double cutoffHz)
{
    // The exponential keeps k between 0 and 1 for any positive cut-off, so the output moves
    // towards the input without overshooting. At 1800 Hz, k is about 0.23.
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / SoundRate);
    y_ += k * (in - y_);
    return y_;
}

std::vector<int16_t> FinishSound(Wave wave, double peak, double fadeIn, double fadeOut)
{
    double loudest = 0;
    for (double s : wave)
        loudest = std::max(loudest, std::abs(s));
    // A silent wave would mean dividing by 0; it gets a gain of 0 and stays silent.
    const double gain = loudest > 0 ? peak / loudest : 0;

    const size_t n = wave.size();
    const auto inCount = static_cast<size_t>(fadeIn * SoundRate);
    const auto outCount = static_cast<size_t>(fadeOut * SoundRate);
    std::vector<int16_t> samples(n);
    for (size_t i = 0; i < n; ++i) {
        double fade = 1;
        // Raised-cosine ramps: the first and the last sample are exactly 0.
        if (i < inCount)
            fade *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / static_cast<double>(inCount));
        const size_t fromEnd = n - 1 - i;
        if (fromEnd < outCount)
            fade *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(fromEnd) / static_cast<double>(outCount));
        // The clamp keeps the rounded result within -32767 to 32767, so the conversion to 16 bits
        // cannot overflow.
        const double value = std::clamp(wave[i] * gain * fade, -1.0, 1.0);
        samples[i] = static_cast<int16_t>(std::lround(value * 32767));
    }
    return samples;
}
