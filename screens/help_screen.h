#pragma once

#include "base/string_list.h"

// The lines of data/help.dat, read once at start-up.
extern TStringList HelpLines;

// Reads data/help.dat into HelpLines; raises EFOpenError when it is missing.
void LoadHelpText();

// One frame of the help screen.
void HelpStep();
