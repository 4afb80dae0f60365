#pragma once

#include <cstdint>

// Which screens are shown. Every screen step switches its own flag off and
// the next screen's flag on; nothing else decides the flow.
struct ScreenFlagSet {
    bool IntroScreen = true;
    bool MainMenu = false;
    bool HighScoreScreen = false;
    bool OptionsScreen = false;
    bool HelpScreen = false;
    bool CreditsScreen = false;
    bool MoreGamesScreen = false;
    bool QuitRequested = false;
    bool TransitionScreen = false;
    bool PlayScreen = false;
};

// The application shell's own state.
struct ShellState {
    bool Running = true;          // the frame loop runs while this is on
    int32_t MusicFrameCounter = 0; // frames since the music cycle last started a track
};

extern ScreenFlagSet ScreenFlags;
extern ShellState Shell;
