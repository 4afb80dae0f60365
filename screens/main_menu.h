#pragma once

// The main menu's state, kept for the whole run. The selection is shared
// with the options screen, which uses it for its rows.
struct MenuState {
    int MenuSelection = 0;
    int PreviousSelection = 0;
    bool MenuMusicStarted = false;
    // The options screen's third row turns this switch over, New game
    // playing the campaign rather than the three levels, while the campaign
    // is offered; null while it is not, and the screen has two rows. The
    // shell names it before each frame of the screen.
    bool* CampaignChoice = nullptr;
};

extern MenuState Menu;

// Puts the game's pointer on the OPTIONS entry and lights it, as the menu's
// own keys do.
void PointAtOptionsEntry();

// One frame of the main menu: its entries, of which a click opens one.
void MainMenuStep();

// The end of the menu's frame, once the entry it opened has been handed
// over to: Escape ends the program, and the menu piece starts.
void MainMenuEndStep();
