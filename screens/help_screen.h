#pragma once

#include <span>

#include "base/string_list.h"

// The lines of data/help.dat, read once at start-up.
extern TStringList HelpLines;

// Once the campaign is open (the shell says so before each frame), the help
// has a second page, the campaign's: the first is data/help.dat as ever.
struct HelpState {
    bool CampaignOpen = false;
    int Page = 0; // 0, the help text; 1, the campaign's page
};

extern HelpState Help;

// The campaign's page, in the game's own words.
std::span<const char* const> CampaignHelpLines();

// Reads data/help.dat into HelpLines; raises EFOpenError when it is missing.
void LoadHelpText();

// One frame of the help screen.
void HelpStep();
