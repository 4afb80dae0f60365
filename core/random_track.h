#pragma once

#include <cstdint>
#include <functional>

// The calendar clock StartRandomTrack seeds from, in whole seconds: the
// system's (SystemCalendarSeconds) as the program starts. The headless
// driver replaces it with a fixed value so runs repeat exactly.
extern std::function<int64_t()> CalendarSeconds;
int64_t SystemCalendarSeconds();

// Starts music/1.mid or music/2.mid, chosen at random.
void StartRandomTrack();

// Starts the piece of the campaign's world `world` (0 to WorldCount - 1).
void StartWorldTrack(int world);
