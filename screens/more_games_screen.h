#pragma once

#include <string>

// One line about each of the eleven titles on the more-games page.
extern const std::string MoreGamesBlurbs[11];

// The line at the foot of the page that points to the makers' web site.
extern const std::string MoreGamesWebSiteLine;

// One frame of the more-games page.
void DrawMoreGamesScreen();
