#pragma once

#include <string>

// The campaign's screens of its own, each a few lines in the game's font on
// the menu background: the card that says the campaign has opened, the one
// that says its maps cannot be played, and the choice of the world a game
// starts at. What comes after each is the shell's to set up
// (app/screen_flow.cpp).

enum class CampaignCardKind {
    Opened,     // the three levels were cleared for the first time
    MapsBroken, // the campaign was asked for, and a map of it cannot be read
};

struct CampaignScreensState {
    CampaignCardKind Card = CampaignCardKind::Opened;
    // The world chosen so far on the choice, 1 to the furthest reached.
    int WorldChoice = 1;
    // Where the pointer last was, so that only a pointer that moves takes
    // the choice from the keys.
    double PointerX = -1.0;
    double PointerY = -1.0;
};

extern CampaignScreensState CampaignScreens;

// One frame of the card. `covered`: the message between levels is drawn over
// it in this frame (Escape in the very frame the last level was cleared puts
// it up beside the message), and the keys are the message's.
void CampaignCardStep(bool covered);

// The level the MapsBroken card names, read from the line that told what is
// wrong (0 when it names none).
int BrokenMapLevel(const std::string& mapError);

// The world choice opens with the first world chosen: the ranked game.
void OpenWorldChoice();
// One frame of the choice of the world a game starts at, worked by the keys,
// the pointer and the pad alike.
void WorldChoiceStep();
// The row of the choice under the point (x, y), 1 to the worlds offered, or
// 0.
int WorldChoiceRowAt(double x, double y);
