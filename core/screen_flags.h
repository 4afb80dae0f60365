#pragma once

#include <cstdint>
#include <vector>

// Which screens are shown. A screen's step never switches a flag itself: it
// says what happened through a hand-over, and the shell carries it out
// (app/screen_flow.cpp), the one place that decides the flow from screen to
// screen and does the work that goes with each change.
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
    // The campaign's own: a card to read (it has opened; its maps cannot be
    // played), and the choice of the world a game starts at.
    bool CampaignCardScreen = false;
    bool WorldChoiceScreen = false;
    bool PlayScreen = false;
};

// What happened on a screen, as its step tells the shell. All but SnakeLost
// leave the screen that asks.
enum class HandOver : uint8_t {
    ToMainMenu,    // the intro ends, or a screen opened from the menu is left
    NewGame,       // the menu's New game
    ToHighScores,  // the menu's entry for the table of the game New game plays
    ToOptions,
    ToHelp,
    ToCredits,
    ToMoreGames,
    Quit,          // the program ends after this frame
    SnakeLost,     // a snake died in play, and the next one waits (or none is left)
    LevelCleared,  // the snake took the last good item of the level
    LastSnakeLost, // the game's fourth snake died
    MessageEnded,  // the message between levels, or at the end of a game, has run its time
    GameGivenUp,   // Escape in play or on the message: to the table as the score stands
    TableLeft,     // the high-score table is left for the menu
    CardLeft,      // a card of the campaign's has been read
    WorldChosen,   // the world a campaign game starts at is chosen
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
