#pragma once

#include <cstdint>
#include <functional>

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
    bool MusicOn = true;          // the options screen's two switches
    bool SoundOn = true;
    int32_t MusicFrameCounter = 0; // frames since the music cycle last started a track
};

extern ScreenFlagSet ScreenFlags;
extern ShellState Shell;

// The calendar clock StartRandomTrack seeds from, in whole seconds. The
// headless driver replaces it with a fixed value so runs repeat exactly.
extern std::function<int64_t()> CalendarSeconds;

// One whole frame: music cycle, input poll, clear, every screen whose flag is
// on in a fixed order, flip.
void FrameStep();

// Starts music/1.mid or music/2.mid, chosen at random.
void StartRandomTrack();

// The full-screen background of the menu and the text screens.
void DrawMenuBackground();

// The steps of the intro and of the quit path.
void IntroStep();
void QuitPath();

