#pragma once

// The main menu's state, kept for the whole run. The selection is shared
// with the options screen, which uses it for its two rows.
struct MenuState {
    int MenuSelection = 0;
    int PreviousSelection = 0;
    bool MenuMusicStarted = false;
};

extern MenuState Menu;

// One frame of the main menu.
void MainMenuStep();

// The game's own pointer sprite at the mouse position.
void DrawMouseCursor();
