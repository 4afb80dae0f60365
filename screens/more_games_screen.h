#pragma once

#include <string>

// One line about each of the eleven titles on the more-games page.
extern const std::string MoreGamesBlurbs[11];

// One frame of the more-games page.
void DrawMoreGamesScreen();
