#pragma once

#include <string_view>

// The other titles of The Corvanel Team on the more-games page, in the
// order of their thumbnails in images/other.bmp (0 to 5 in the top band,
// 6 to 10 in the second). The page shows each line beside its thumbnail,
// and the data generator draws the thumbnails with their titles. No SDL
// here: the generator reads this list too.
struct OtherGame {
    std::string_view Title;
    std::string_view Blurb; // the line beside the thumbnail: it names the title, in at most 40 characters
};

inline constexpr int MoreGamesCount = 11;

inline constexpr OtherGame MoreGames[MoreGamesCount] = {
    {"Silkstar Orbit", "Silkstar Orbit - web bridges in space"},
    {"Tidepool Shuffle", "Tidepool Shuffle - herd the crabs home"},
    {"Mothlight Garden", "Mothlight Garden - a moth by lamplight"},
    {"Cogwind City", "Cogwind City - wind the clock towers"},
    {"Pebblecrush Quarry", "Pebblecrush Quarry - swap, dig, unearth"},
    {"Cinderhop", "Cinderhop - leap over the cooling lava"},
    {"Glacier Skids", "Glacier Skids - skate before the thaw"},
    {"Kitewind Rooftops", "Kitewind Rooftops - kites over town"},
    {"Marble Millrace", "Marble Millrace - marble runs turn mills"},
    {"Starpost Comet", "Starpost Comet - mail across the stars"},
    {"Sporeville Mayor", "Sporeville Mayor - grow a mushroom town"},
};
