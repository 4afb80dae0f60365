#pragma once

#include <array>
#include <string>

// The other titles of The Corvanel Team shown on the more-games page, in
// the order of the thumbnails in images/other.bmp (0 to 5 in the top band,
// 6 to 10 in the second). more_games_titles.txt lists the same.
struct OtherGame {
    std::string title;
    std::string blurb;   // the line shown beside the thumbnail, naming the title
};

inline constexpr int OtherGameCount = 11;
const std::array<OtherGame, OtherGameCount>& OtherGames();
