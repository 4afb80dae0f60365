#pragma once

#include <string>

// The line at the foot of the page that points to the makers' web site.
extern const std::string MoreGamesWebSiteLine;

// One frame of the more-games page.
void MoreGamesStep();
