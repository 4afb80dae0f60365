/*
 * Supplies the fixed table of titles and blurbs, built on the first call and shared by reference
 * with every caller.
 */
#include "tools/game_data/more_games.h"

const std::array<OtherGame, OtherGameCount>& OtherGames()
{
    // Being static, the array outlives the call, so the returned reference stays valid. Entry
    // order must match the thumbnails; an entry too few would leave empty strings at the end.
    static const std::array<OtherGame, OtherGameCount> games = {{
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
    }};
    return games;
}
