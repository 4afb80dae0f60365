#pragma once

#include <string>

// The fourteen lines of the credits.
extern const std::string CreditsLines[14];

struct CreditsState {
    double CreditsScroll = 0.0; // pixels the credits have moved up
};

extern CreditsState Credits;

// One frame of the scrolling credits.
void CreditsStep();
