#pragma once

#include <cstdint>
#include <functional>

// The calendar clock StartRandomTrack seeds from, in whole seconds. The
// headless driver replaces it with a fixed value so runs repeat exactly.
extern std::function<int64_t()> CalendarSeconds;

// Starts music/1.mid or music/2.mid, chosen at random.
void StartRandomTrack();
