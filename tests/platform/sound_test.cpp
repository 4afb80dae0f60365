/*
 * Checks how samples play on SDL_mixer channels, using a one-second tone built in memory and
 * written to a file. The fixture opens the sound device before each test and closes it afterwards,
 * so samples are loaded while the device is open. Each sample is tied to the channel given to
 * Load; the tests compare its counts of requests and of started plays, and ask SDL_mixer itself
 * what the channel is doing.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/sound.h"
#include "support/test_support.h"

namespace {

// Writes the low byte first whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44
// AC 00 00.
void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One second of a quiet 440 Hz tone, 16-bit mono at 44100 Hz: long enough
// that it is certainly still sounding when the next request comes.
std::string OneSecondWav()
{
    const uint32_t rate = 44100;
    const uint32_t dataBytes = rate * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out the file's first 8 bytes: the header is 44 bytes, so 36 + 88200 =
    // 88236 for a file of 88244.
    PutLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2); // PCM
    PutLe(wav, 1, 2); // mono
    PutLe(wav, rate, 4);
    PutLe(wav, rate * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, dataBytes, 4);
    for (uint32_t i = 0; i < rate; ++i)
        PutLe(wav, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))), 2);
    return wav;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        device_ = SoundDevice::Open();
        ASSERT_TRUE(device_->Opened()) << "the dummy audio driver should always open";
        wav_ = WriteFileFixture("tone.wav", OneSecondWav());
    }
    void TearDown() override { device_.reset(); }

    std::unique_ptr<SoundDevice> device_;
    std::string wav_;
};

TEST_F(Sound, ARequestWhileTheSampleSoundsIsDroppedAndTheSoundGoesOn)
{
    Sample sample;
    ASSERT_TRUE(sample.Load(wav_, 3));
    sample.Play();
    EXPECT_EQ(sample.PlaysStarted, 1);
    EXPECT_TRUE(Mix_Playing(3));

    sample.Play();
    sample.Play();
    EXPECT_EQ(sample.PlayRequests, 3);
    EXPECT_EQ(sample.PlaysStarted, 1);
    EXPECT_TRUE(Mix_Playing(3));

    // Once it has finished, the next request plays it again.
    Mix_HaltChannel(3);
    sample.Play();
    EXPECT_EQ(sample.PlayRequests, 4);
    EXPECT_EQ(sample.PlaysStarted, 2);
}

TEST_F(Sound, SamplesOnTheirOwnChannelsDoNotDropEachOther)
{
    Sample good;
    Sample bad;
    ASSERT_TRUE(good.Load(wav_, 0));
    ASSERT_TRUE(bad.Load(wav_, 1));
    good.Play();
    bad.Play();
    EXPECT_EQ(good.PlaysStarted, 1);
    EXPECT_EQ(bad.PlaysStarted, 1);
}

TEST_F(Sound, AMissingOrBrokenFileGivesAnEmptySampleThatPlaysNothing)
{
    // The second file has the RIFF and WAVE tags but no format or data chunk, so it is refused for
    // its contents, not for a failed open.
    const std::string paths[] = {TempFolder() + "/no-such.wav", WriteFileFixture("broken.wav", "RIFF1234WAVEjunk")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Sample sample;
        EXPECT_FALSE(sample.Load(path, 2));
        EXPECT_TRUE(sample.Empty());
        sample.Play();
        EXPECT_EQ(sample.PlayRequests, 1);
        EXPECT_EQ(sample.PlaysStarted, 0);
        EXPECT_FALSE(Mix_Playing(2));
    }
}

TEST_F(Sound, LoadingAgainReplacesTheSoundAndClearEmptiesIt)
{
    Sample sample;
    ASSERT_TRUE(sample.Load(wav_, 4));
    // A failed load does not keep the earlier tone: the sample ends up empty.
    EXPECT_FALSE(sample.Load(TempFolder() + "/no-such.wav", 4));
    EXPECT_TRUE(sample.Empty());
    ASSERT_TRUE(sample.Load(wav_, 4));
    sample.Clear();
    EXPECT_TRUE(sample.Empty());
    sample.Play();
    EXPECT_EQ(sample.PlaysStarted, 0);
}

TEST_F(Sound, WithTheDeviceClosedRequestsAreCountedButNothingPlays)
{
    Sample sample;
    ASSERT_TRUE(sample.Load(wav_, 0));
    // The device goes first here, so the sample is played and then destroyed with the device
    // closed; in the other tests the samples are gone before TearDown.
    device_.reset();
    sample.Play();
    EXPECT_EQ(sample.PlayRequests, 1);
    EXPECT_EQ(sample.PlaysStarted, 0);
}

} // namespace

namespace {

// The pause holds every sound that is sounding, and lets each go on.
TEST_F(Sound, PauseAllHoldsEverySoundingChannelAndResumeAllLetsThemGoOn)
{
    Sample first, second;
    ASSERT_TRUE(first.Load(wav_, 2));
    ASSERT_TRUE(second.Load(wav_, 4));
    first.Play();
    second.Play();
    ASSERT_TRUE(Mix_Playing(2) && Mix_Playing(4));
    EXPECT_EQ(Mix_Paused(2), 0);

    device_->PauseAll();
    // Mix_Playing also counts a paused channel as playing, so it takes Mix_Paused to tell the two
    // states apart.
    EXPECT_EQ(Mix_Paused(2), 1);
    EXPECT_EQ(Mix_Paused(4), 1);

    device_->ResumeAll();
    EXPECT_EQ(Mix_Paused(2), 0);
    EXPECT_EQ(Mix_Paused(4), 0);
    EXPECT_TRUE(Mix_Playing(2) && Mix_Playing(4));
}

} // namespace
