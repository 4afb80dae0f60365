#pragma once

#include <chrono>
#include <string>

// The name of the picture F12 keeps: the program's name and the local time
// it was taken, to the millisecond ("corvanel-2026-12-15-10-31-07-250" for
// the program "corvanel"), every field of fixed width, so that a listing
// sorted by name shows the pictures in the order they were taken.
std::string ScreenshotName(const std::string& program, std::chrono::system_clock::time_point when);
