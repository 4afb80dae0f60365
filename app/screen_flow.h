#pragma once

#include "core/screen_flags.h"
#include "scores/high_score_screen.h"

// One whole frame: music cycle, input poll, clear, every screen whose flag is
// on in a fixed order, flip.
void FrameStep();

// The steps of the intro and of the quit path.
void IntroStep();
void QuitStep();

// Carries out, in the order asked, the hand-overs the step of the screen
// `from` asked for (AskForHandOver). The frame step runs it as each
// screen's step returns, before the next screen's flag is read.
void CarryOutHandOvers(bool ScreenFlagSet::*from);

// What the shell tells two screens before each of their frames: the game
// the high-score table judges (the one in play, or the last one), and the
// options screen's third row, the campaign's choice, while the campaign is
// offered (null while not).
LastGame GameJudged();
bool* OfferedCampaignChoice();
// And what it tells the message between levels: no table or menu is shown
// beside it (TransitionStep).
bool MessageOnlyScreenUp();

// What the menu's New game does, carried out at once as if the menu's step
// had asked for it: the menu gives way to play, from the first level (or
// the campaign's), with a game track and the record check made ready for
// the new game's score; or, in the campaign with more than one world
// reached, to the choice of the world to start at; or, the first time a
// campaign asked for on the command line cannot be played, to the card that
// says so.
void NewGameFromMenu();

// The music of the game in play: a campaign game's world has a piece of its
// own, started over every WorldPieceFrames frames; the three levels, and
// every other screen, a game track chosen at random every MusicFrames.
bool WorldPieceWanted();
void StartGameMusic();

// The window's close button, Alt+F4 or a stop signal, carried out at once
// between two frames: the quit path ends the program after the frame that
// runs it.
void QuitFromWindow();
