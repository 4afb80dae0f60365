#pragma once

#include <cstdint>
#include <vector>

// Which screens are shown. A screen's step never switches a flag itself: it
// asks for a hand-over, and the shell carries it out (app/screen_flow.cpp),
// the one place that decides the flow from screen to screen.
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

// The hand-overs between screens, as a screen's step asks for them; each
// leaves the screen that asks.
enum class HandOver : uint8_t {
    ToMainMenu,   // the intro ends, or a screen opened from the menu is left
    NewGame,      // the menu's New game
    ToHighScores, // the menu's entry for the table of the game New game plays
    ToOptions,
    ToHelp,
    ToCredits,
    ToMoreGames,
    Quit,         // the program ends after this frame
    ToTransition, // play ends a level, or the game: the message
    NextLevel,    // the message hands over to play at the next level
    GameEnded,    // the message hands over to the high-score table
    GameGivenUp,  // Escape in play or on the message: to the table as the score stands
};

// The frame loop's own state: whether it goes on, the count of the music
// cycle, and the hand-overs asked for in the frame being stepped.
struct FrameLoopState {
    bool Running = true;           // the frame loop runs while this is on
    int32_t MusicFrameCounter = 0; // frames since the music cycle last started a track
    // The hand-overs the step running has asked for, oldest first; the
    // shell carries them out as the step returns.
    std::vector<HandOver> HandOversAsked;
};

extern ScreenFlagSet ScreenFlags;
extern FrameLoopState FrameLoop;

// Asks for a hand-over, carried out as soon as the step asking returns: a
// screen it switches on is shown in this same frame when its step comes
// later in the frame's order, and from the next frame otherwise.
void AskForHandOver(HandOver handOver);
