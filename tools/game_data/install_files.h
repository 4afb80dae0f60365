#pragma once

#include <string>

// What an installation needs besides the run folder: the desktop icon
// (corvanel.png, 128 x 128) and the table a new player starts with
// (scores.sco), written into `folder`. The run folder's own score table may
// already hold a developer's records, so it is not the one installed.
void WriteInstallFiles(const std::string& folder);
