/*
 * Checks the generated sound effects, both as raw samples and after a trip through the WAV encoder
 * and the separate reader. Two helpers measure a stretch of samples: its largest magnitude, for
 * loudness and clicks, and its rate of zero crossings, for pitch. The last tests feed hand-made
 * waves to the finishing step, where the expected sample values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "game_data/media_readers.h"
#include "tools/game_data/sounds.h"
#include "tools/game_data/synth.h"
#include "tools/game_data/wav_writer.h"

namespace {

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to)
{
    int peak = 0;
    // The end is cut to the sample count, and an empty range gives 0. Magnitudes are held as int,
    // since that of -32768 does not fit in 16 bits.
    for (size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

// How often the wave crosses zero per second between two points: a rough
// measure of its pitch.
double CrossingRate(const std::vector<int16_t>& samples, size_t from, size_t to)
{
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a wave that touches zero from above and goes back up adds no
        // crossing. A pure tone crosses twice a cycle: 440 Hz gives about 880.
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    return crossings * 44100.0 / static_cast<double>(to - from);
}

TEST(SoundEffects, AreShortCleanSixteenBitMonoFiles)
{
    ASSERT_EQ(SoundCatalogue().size(), 6u);
    // Holds whole recordings, so two effects with identical samples would merge and the count at
    // the end would fall short.
    std::set<std::vector<int16_t>> distinct;
    for (const SoundFile& sound : SoundCatalogue()) {
        SCOPED_TRACE(sound.path);
        const Bytes bytes = EncodeWavMono16(sound.make(), SoundRate);
        const WavFile wav = ReadWav(std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_GE(wav.Seconds(), 0.05);
        EXPECT_LE(wav.Seconds(), 1.0);

        // Loud enough to hear, never clipped, and silent at both ends so
        // that starting or cutting it off does not click.
        const int peak = Peak(wav.samples, 0, wav.samples.size());
        EXPECT_GT(peak, 32767 / 4);
        // A sample at 32767 could be one that was cut off at the limit, so the peak has to stay
        // below it.
        EXPECT_LT(peak, 32767);
        const size_t edge = 22;   // half a millisecond
        EXPECT_LT(Peak(wav.samples, 0, edge), 32767 / 20) << "starts with a click";
        // The end is held to a stricter limit than the start, 327 against 1638, and over twice the
        // length, 44 samples.
        EXPECT_LT(Peak(wav.samples, wav.samples.size() - 2 * edge, wav.samples.size()), 32767 / 100) << "ends with a click";
        EXPECT_EQ(wav.samples.front(), 0);
        EXPECT_EQ(wav.samples.back(), 0);
        distinct.insert(wav.samples);
    }
    EXPECT_EQ(distinct.size(), 6u);
}

TEST(SoundEffects, GoodItemsRiseAndBadItemsSink)
{
    const struct {
        const char* name;
        std::vector<int16_t> samples;
        bool rises;
    } cases[] = {
        {"collect-good", CollectGoodSound(), true},
        {"collect-bad", CollectBadSound(), false},
    };
    for (const auto& c : cases) {
        // The first and last thirds are compared and the middle is skipped, so the change of pitch
        // need not be steady. From an early rate of 1000, a rising sound must end above 1200 and a
        // sinking one below 800.
        const size_t third = c.samples.size() / 3;
        const double early = CrossingRate(c.samples, 0, third);
        const double late = CrossingRate(c.samples, 2 * third, c.samples.size());
        if (c.rises)
            EXPECT_GT(late, early * 1.2) << c.name;
        else
            EXPECT_LT(late, early * 0.8) << c.name;
    }
}

TEST(SoundEffects, TheBoomIsTheLongestAndTheSelectBlipTheShortest)
{
    const auto boom = BoomSound().size();
    const auto select = MenuSelectSound().size();
    for (const SoundFile& sound : SoundCatalogue()) {
        // Equal lengths pass, since the boom and the blip may meet themselves in the catalogue.
        EXPECT_LE(sound.make().size(), boom) << sound.path;
        EXPECT_GE(sound.make().size(), select) << sound.path;
    }
}

TEST(FinishingASound, NormalisesToThePeakAndFadesBothEnds)
{
    Wave wave(1000, 0.25);
    // The loudest sample is negative, so the peak must be found by magnitude. It already equals
    // the requested 0.5, which leaves the gain at 1 and turns 0.25 into 8192. Samples 300 and 500
    // lie outside both fades.
    wave[500] = -0.5;
    const std::vector<int16_t> samples = FinishSound(wave, 0.5, 0.001, 0.002);
    ASSERT_EQ(samples.size(), 1000u);
    EXPECT_EQ(samples[500], -16384);            // the loudest sample lands on the peak
    EXPECT_EQ(samples[300], 8192);              // the rest is scaled with it
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_LT(samples[10], samples[40]);        // fading in over 44 samples
    EXPECT_GT(samples[1000 - 80], samples[1000 - 10]);   // and out over 88
}

TEST(FinishingASound, LeavesSilenceSilent)
{
    // A silent wave has a peak of 0, so scaling by target over peak would divide by zero; the
    // result must still be 100 zeros.
    const std::vector<int16_t> samples = FinishSound(Wave(100, 0.0), 0.8, 0.001, 0.001);
    EXPECT_EQ(samples, std::vector<int16_t>(100, 0));
}

}  // namespace
