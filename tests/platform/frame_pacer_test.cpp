// The frame pacer on a clock of the test's own: when each frame reaches the
// screen, how late frames and stalls are taken, and when vsync is trusted.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace {

constexpr int64_t Millisecond = 1'000'000;

int64_t now = 0;
std::vector<int64_t> sleeps;

int64_t FakeClock()
{
    return now;
}

void FakeSleep(int64_t deadline)
{
    sleeps.push_back(deadline);
    if (deadline > now)
        now = deadline;
}

// Moment n of a beat that starts at `start`.
int64_t Beat(int64_t start, int64_t n)
{
    return start + n * 1'000'000'000 / 60;
}

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        now = 1'000 * Millisecond;
        sleeps.clear();
    }

    // One frame that takes `work` to draw and is then presented (or not);
    // returns the moment it reached the screen.
    static int64_t Frame(FramePacer& pacer, int64_t work, bool presenting = true)
    {
        now += work;
        pacer.WaitForFrameMoment(presenting);
        const int64_t shown = now;
        if (presenting)
            pacer.AfterPresent();
        return shown;
    }
};

TEST_F(FramePacerTest, ClockPacedFramesReachTheScreenOnTheBeatHoweverLongTheyTake)
{
    struct Case {
        const char* Name;
        std::vector<int64_t> Work;
    };
    const Case cases[] = {
        {"idle frames", {0, 0, 0, 0, 0, 0}},
        {"even work", {2 * Millisecond, 2 * Millisecond, 2 * Millisecond, 2 * Millisecond}},
        {"uneven work", {1 * Millisecond, 12 * Millisecond, 3 * Millisecond, 16 * Millisecond, 0, 9 * Millisecond}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        FramePacer pacer(false, FakeClock, FakeSleep);
        const int64_t start = Frame(pacer, c.Work[0]);
        for (size_t n = 1; n < c.Work.size(); ++n)
            EXPECT_EQ(Frame(pacer, c.Work[n]), Beat(start, static_cast<int64_t>(n))) << "frame " << n;
    }
}

TEST_F(FramePacerTest, TheFirstFrameIsShownAtOnce)
{
    FramePacer pacer(false, FakeClock, FakeSleep);
    const int64_t before = now;
    EXPECT_EQ(Frame(pacer, 0), before);
}

TEST_F(FramePacerTest, ALateFrameIsShownAtOnceAndTheBeatIsKept)
{
    FramePacer pacer(false, FakeClock, FakeSleep);
    const int64_t start = Frame(pacer, 0);
    EXPECT_EQ(Frame(pacer, 0), Beat(start, 1));
    // Frame 2 takes 25 ms: it is late for its moment and shown when ready.
    const int64_t late = Frame(pacer, 25 * Millisecond);
    EXPECT_EQ(late, Beat(start, 1) + 25 * Millisecond);
    // The frames after it are back on the beat.
    EXPECT_EQ(Frame(pacer, 0), Beat(start, 3));
    EXPECT_EQ(Frame(pacer, 0), Beat(start, 4));
}

TEST_F(FramePacerTest, AStallOfSeveralFramesStartsANewBeatInsteadOfRacing)
{
    FramePacer pacer(false, FakeClock, FakeSleep);
    const int64_t start = Frame(pacer, 0);
    Frame(pacer, 0);
    // A dragged window: 200 ms without a frame.
    const int64_t resumed = Frame(pacer, 200 * Millisecond);
    EXPECT_EQ(resumed, Beat(start, 1) + 200 * Millisecond);
    EXPECT_EQ(Frame(pacer, 0), Beat(resumed, 1)) << "the next frame waits a whole frame from the stall's end";
    EXPECT_EQ(Frame(pacer, 0), Beat(resumed, 2));
}

TEST_F(FramePacerTest, UnderVsyncOnlyAFrameLeftUnpresentedWaitsForTheClock)
{
    FramePacer pacer(true, FakeClock, FakeSleep);
    // Presents that wait for a 60 Hz refresh: the pacer never sleeps.
    for (int n = 0; n < 5; ++n) {
        pacer.WaitForFrameMoment(true);
        now += 16'667'000;
        pacer.AfterPresent();
    }
    EXPECT_TRUE(sleeps.empty());
    // Two frames the same as the one on the screen: nothing waits for the
    // refresh, so the clock holds them a frame apart.
    const int64_t first = Frame(pacer, 1 * Millisecond, false);
    EXPECT_EQ(Frame(pacer, 1 * Millisecond, false), Beat(first, 1));
    EXPECT_FALSE(pacer.ClockPaced());
}

TEST_F(FramePacerTest, PresentsThatDoNotWaitForARefreshHandThePacingToTheClock)
{
    struct Case {
        const char* Name;
        int64_t PresentTakes;
        bool ClockPaced;
    };
    const Case cases[] = {
        {"vsync at 60 Hz", 16'667'000, false},
        {"a 144 Hz display", 6'944'000, true},
        {"no vsync at all", 200'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        FramePacer pacer(true, FakeClock, FakeSleep);
        for (int n = 0; n < 31; ++n) {
            pacer.WaitForFrameMoment(true);
            now += c.PresentTakes;
            pacer.AfterPresent();
        }
        EXPECT_EQ(pacer.ClockPaced(), c.ClockPaced);
    }
}

} // namespace
