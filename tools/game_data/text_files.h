#pragma once

#include <string>
#include <vector>

// The instructions shown by the help screen, one screen line per entry.
std::vector<std::string> HelpTextLines();

// Writes data/help.dat under `runFolder` with CR LF line ends.
void WriteHelpFile(const std::string& runFolder);

// Writes data/scores.sco under `runFolder`, scrambled, unless the file is
// already there: that one holds the player's own records. Returns whether
// it wrote the file.
bool WriteScoreFileIfMissing(const std::string& runFolder);
