// The names of the pictures F12 keeps: the local time to the millisecond,
// in fields of fixed width, so that they sort as they were taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/screenshot_names.h"
#include "platform/environment.h"
#include "support/test_support.h"

namespace {

// 2026-12-15 10:31:07 UTC
const std::chrono::system_clock::time_point ExampleTime = std::chrono::system_clock::from_time_t(1797330667);

TEST(ScreenshotNames, NamesThePictureByTheLocalTimeToTheMillisecond)
{
    using std::chrono::milliseconds;
    ScopedEnvironment zone("TZ", "UTC");
    tzset();
    EXPECT_EQ(ScreenshotName("corvanel", ExampleTime), "corvanel-2026-12-15-10-31-07-000");
    EXPECT_EQ(ScreenshotName("corvanel", ExampleTime + milliseconds(7)), "corvanel-2026-12-15-10-31-07-007");
    EXPECT_EQ(ScreenshotName("corvanel", ExampleTime + milliseconds(999)), "corvanel-2026-12-15-10-31-07-999");
#ifndef _WIN32
    // Before 1970 a second still starts at its beginning (Windows' C runtime
    // has no calendar before 1970).
    EXPECT_EQ(ScreenshotName("corvanel", std::chrono::system_clock::from_time_t(-1) + milliseconds(250)),
              "corvanel-1969-12-31-23-59-59-250");
#endif
    SetEnvironmentValue("TZ", "EST5");
    tzset();
    EXPECT_EQ(ScreenshotName("corvanel", ExampleTime), "corvanel-2026-12-15-05-31-07-000");
}

// A listing sorted by name, as ls and a file manager give it, shows the
// pictures in the order they were taken: a dozen in one second, then the
// next seconds, the tenth among them (no -10 before -2).
TEST(ScreenshotNames, NamesSortInTheOrderThePicturesWereTaken)
{
    ScopedEnvironment zone("TZ", "UTC");
    tzset();
    std::vector<std::chrono::system_clock::time_point> taken;
    for (int i = 0; i < 12; ++i)
        taken.push_back(ExampleTime + std::chrono::milliseconds(16 * i));
    for (int i = 1; i <= 11; ++i)
        taken.push_back(ExampleTime + std::chrono::milliseconds(1000 * i + 5));
    std::vector<std::string> names;
    for (const auto& moment : taken)
        names.push_back(ScreenshotName("corvanel", moment) + ".png");
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
}

} // namespace
