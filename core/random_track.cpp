// The choice of a game track: a new game and the music cycle both start one.
#include "core/random_track.h"

#include <ctime>
#include <random>

#include "core/constants.h"
#include "core/devices.h"
#include "core/game_files.h"

int64_t SystemCalendarSeconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}

std::function<int64_t()> CalendarSeconds = SystemCalendarSeconds;

// The generator is seeded again at every call, so two calls within the same
// second choose the same track.
void StartRandomTrack()
{
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(CalendarSeconds()));
    const auto n = generator();
    const int track = static_cast<int>(n % MusicTracks);
    if (Music != nullptr)
        Music->Start(GameTrackPaths[track]);
}

void StartWorldTrack(int world)
{
    if (Music != nullptr && world >= 0 && world < WorldCount)
        Music->Start(WorldTrackPaths[world]);
}
