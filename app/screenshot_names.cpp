/*
 * Builds the name from one instant, split into whole seconds for the calendar fields and a
 * remainder in milliseconds.
 */
#include "app/screenshot_names.h"

#include <cstdio>
#include <ctime>

std::string ScreenshotName(const std::string& program, std::chrono::system_clock::time_point when)
{
    // Whole seconds taken down, so that the milliseconds are never negative.
    const auto second = std::chrono::floor<std::chrono::seconds>(when);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(second);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(when - second).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[64];
    const size_t length = std::strftime(name, sizeof name, "-%Y-%m-%d-%H-%M-%S", &local);
    // Starts on strftime's terminating null, which length leaves out, so the parts join; 7 ms is
    // written as -007.
    std::snprintf(name + length, sizeof name - length, "-%03d", static_cast<int>(milliseconds));
    return program + name;
}
