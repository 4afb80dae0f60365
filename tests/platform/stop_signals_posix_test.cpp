// The stop signals of a POSIX system (a logout, kill, Ctrl+C in a terminal)
// reach the game as the window's close request.
#include <csignal>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/input_device_fixture.h"
#include "platform/stop_signals.h"

namespace {

// SIGTERM, SIGINT and SIGHUP each become one close request in the next
// message pass, and only one, even beside SDL's own quit event.
class StopSignalTest : public SystemEventTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        std::signal(GetParam(), SIG_DFL);
        SystemEventTest::TearDown();
    }
};

TEST_P(StopSignalTest, BecomesOneCloseRequest)
{
    CatchStopSignals();
    SystemPass();
    EXPECT_TRUE(sink.Calls.empty()) << "no close before the signal";

    ASSERT_EQ(std::raise(GetParam()), 0);
    SystemPass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"close"}));
    SystemPass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"close"})) << "the signal is taken once";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ASSERT_EQ(std::raise(GetParam()), 0);
    SystemPass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"close", "close"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(signal.param == SIGTERM  ? "Terminate"
                                                : signal.param == SIGINT ? "Interrupt"
                                                                       : "HangUp");
                         });

} // namespace
