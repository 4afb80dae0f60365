#pragma once

#include <string>

// The sizes of the desktop icon in the icon theme, in pixels.
inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The desktop's icon, the snake coiled round a tile, drawn `pixels` wide
// and high into the PNG file `path`.
void WriteIcon(const std::string& path, int pixels);

// What an installation needs besides the run folder: the desktop icon in
// every size above (corvanel-SIZE.png, SIZE x SIZE pixels) and the table a
// new player starts with (scores.sco), written into `folder`. The run
// folder's own score table may already hold a developer's records, so it is
// not the one installed.
void WriteInstallFiles(const std::string& folder);
