// What the window shows must always be the game's latest frame: a frame is
// left unpresented only when it equals the one on the screen. And a picture
// that keeps moving should cost few hashes, a still one no presents.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/frame_change_watch.h"

namespace {

struct WatchedRun {
    int Presented = 0;
    int Hashed = 0;
    // The frames (by position) that were presented.
    std::vector<int> PresentedAt;
};

// Feeds the watch a sequence of frame contents (equal numbers: equal
// pictures) and checks after every frame that the screen shows it.
WatchedRun Watch(const std::vector<uint64_t>& frames, const std::vector<bool>& mustPresent = {})
{
    FrameChangeWatch watch;
    WatchedRun run;
    bool anything = false;
    uint64_t onScreen = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool must = i < mustPresent.size() && mustPresent[i];
        const bool presented = watch.ShouldPresent(must, [&] {
            ++run.Hashed;
            return frames[i];
        });
        if (must) {
            EXPECT_TRUE(presented) << "frame " << i << " had to be presented";
        }
        if (presented) {
            ++run.Presented;
            run.PresentedAt.push_back(static_cast<int>(i));
            onScreen = frames[i];
            anything = true;
        }
        EXPECT_TRUE(anything && onScreen == frames[i]) << "frame " << i << " is not what the screen shows";
    }
    return run;
}

std::vector<uint64_t> Still(int count, uint64_t picture = 7)
{
    return std::vector<uint64_t>(static_cast<size_t>(count), picture);
}

std::vector<uint64_t> Moving(int count, uint64_t first = 1000)
{
    std::vector<uint64_t> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(first + static_cast<uint64_t>(i));
    return frames;
}

std::vector<uint64_t> Then(std::vector<uint64_t> a, const std::vector<uint64_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameChangeWatchTest, AStillPictureIsPresentedOnce)
{
    const WatchedRun run = Watch(Still(200));
    EXPECT_EQ(run.Presented, 1);
    EXPECT_EQ(run.Hashed, 200);
}

TEST(FrameChangeWatchTest, AMovingPictureIsPresentedEveryFrameAndSeldomHashed)
{
    const WatchedRun run = Watch(Moving(600));
    EXPECT_EQ(run.Presented, 600);
    // Two hashed frames in every round of unhashed ones, no more.
    EXPECT_LE(run.Hashed, 600 * 2 / FrameChangeWatch::RestCheckInterval + 2);
}

TEST(FrameChangeWatchTest, OneChangeOnAStillScreenCostsOnePresent)
{
    // A menu entry lit up: one changed frame, then still again.
    const WatchedRun run = Watch(Then(Then(Still(50, 1), Still(50, 2)), Still(50, 3)));
    EXPECT_EQ(run.PresentedAt, (std::vector<int>{0, 50, 100}));
}

TEST(FrameChangeWatchTest, PresentsStopSoonAfterThePictureComesToRest)
{
    // The snake dies and the picture stands: within one round of unhashed
    // frames and the two hashed ones the presents stop.
    const WatchedRun run = Watch(Then(Moving(100), Still(100, 1)));
    ASSERT_FALSE(run.PresentedAt.empty());
    EXPECT_LE(run.PresentedAt.back(), 100 + FrameChangeWatch::RestCheckInterval + 1);
}

TEST(FrameChangeWatchTest, TheWindowSystemCanAskForAnyFrame)
{
    std::vector<bool> must(100, false);
    must[40] = must[41] = must[90] = true;
    const WatchedRun run = Watch(Still(100), must);
    EXPECT_EQ(run.PresentedAt, (std::vector<int>{0, 40, 41, 90}));
}

TEST(FrameChangeWatchTest, MixedSequencesNeverLeaveAStalePicture)
{
    // Runs of still and moving pictures of every length, a picture coming
    // back to an earlier one, the window system asking now and then: Watch
    // checks after every frame that the screen shows it.
    std::mt19937 random(20261215);
    for (int sequence = 0; sequence < 50; ++sequence) {
        std::vector<uint64_t> frames;
        std::vector<bool> must;
        uint64_t picture = 0;
        while (frames.size() < 2000) {
            const int length = 1 + static_cast<int>(random() % 40);
            const bool moving = random() % 2 == 0;
            for (int i = 0; i < length; ++i) {
                if (moving || i == 0)
                    picture = random() % 5;  // few pictures: repeats happen
                frames.push_back(picture);
                must.push_back(random() % 97 == 0);
            }
        }
        Watch(frames, must);
    }
}

} // namespace
