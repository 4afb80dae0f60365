// The hand-overs between screens, every one of them here: a screen's step
// only asks for one (AskForHandOver), and the frame step carries it out as
// the step returns. Also the intro and the way out of the program.
#include "app/screen_flow.h"

#include <cstddef>

#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/campaign.h"
#include "game/play_screen.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "screens/credits_screen.h"
#include "screens/main_menu.h"

namespace {

ScoreTableKind TableOfGame(bool campaign)
{
    return campaign ? ScoreTableKind::CampaignLevels : ScoreTableKind::ThreeLevels;
}

// A screen opened from the menu: its flag takes over from the menu's. The
// high scores, options, help, credits and more games arm MouseLatch, so
// that a click made there can toggle the options at once; a new game and
// the exit leave it be.
void OpenFromMenu(bool ScreenFlagSet::*from, bool ScreenFlagSet::*screen)
{
    Input.MouseLatch = true;
    ScreenFlags.*from = false;
    ScreenFlags.*screen = true;
}

void CarryOut(HandOver handOver, bool ScreenFlagSet::*from)
{
    switch (handOver) {
    case HandOver::ToMainMenu:
        ScreenFlags.*from = false;
        ScreenFlags.MainMenu = true;
        // The menu piece starts again after a game's table.
        if (from == &ScreenFlagSet::HighScoreScreen)
            Menu.MenuMusicStarted = false;
        // The key that left is still held: the menu must not take it as a
        // request to quit.
        Input.KeyLatch = true;
        break;
    case HandOver::NewGame:
        ScreenFlags.*from = false;
        ScreenFlags.PlayScreen = true;
        StartNewGame();
        if (Switches.MusicOn)
            StartRandomTrack();
        // A game started on the menu's first frame after the table: the
        // menu's own step, which follows, must not start its piece over the
        // game's track.
        Menu.MenuMusicStarted = true;
        // Each game's score is checked against the table of its own kind: a
        // record still being named is saved as it stands.
        ResetRecordCheckForNewGame();
        ShowScoreTableOf(TableOfGame(Campaign.Playing));
        break;
    case HandOver::ToHighScores:
        // The table of the game New game starts: the campaign's once it is
        // chosen on the options screen.
        ShowScoreTableOf(TableOfGame(CampaignChosen()));
        OpenFromMenu(from, &ScreenFlagSet::HighScoreScreen);
        break;
    case HandOver::ToOptions:
        OpenFromMenu(from, &ScreenFlagSet::OptionsScreen);
        break;
    case HandOver::ToHelp:
        OpenFromMenu(from, &ScreenFlagSet::HelpScreen);
        break;
    case HandOver::ToCredits:
        OpenFromMenu(from, &ScreenFlagSet::CreditsScreen);
        Credits.CreditsScroll = 0.0;
        break;
    case HandOver::ToMoreGames:
        OpenFromMenu(from, &ScreenFlagSet::MoreGamesScreen);
        break;
    case HandOver::Quit:
        if (from != nullptr)
            ScreenFlags.*from = false;
        ScreenFlags.QuitRequested = true;
        break;
    case HandOver::ToTransition:
        ScreenFlags.*from = false;
        ScreenFlags.TransitionScreen = true;
        break;
    case HandOver::NextLevel:
        ScreenFlags.*from = false;
        ScreenFlags.PlayScreen = true;
        break;
    case HandOver::GameEnded:
    case HandOver::GameGivenUp:
        // Play and the message between levels end alike.
        ScreenFlags.*from = false;
        ScreenFlags.PlayScreen = false;
        ScreenFlags.HighScoreScreen = true;
        // Escape gave the game up: the table must not take the same press
        // as its own Escape.
        if (handOver == HandOver::GameGivenUp)
            Input.KeyLatch = true;
        break;
    }
}

} // namespace

void CarryOutHandOvers(bool ScreenFlagSet::*from)
{
    // By index: a hand-over that asked for another would add it at the end.
    for (size_t k = 0; k < FrameLoop.HandOversAsked.size(); ++k)
        CarryOut(FrameLoop.HandOversAsked[k], from);
    FrameLoop.HandOversAsked.clear();
}

LastGame GameJudged()
{
    return {TableOfGame(Campaign.Playing), Campaign.Ranked};
}

bool* OfferedCampaignChoice()
{
    return CampaignRowShown() ? &Campaign.Chosen : nullptr;
}

void NewGameFromMenu()
{
    CarryOut(HandOver::NewGame, &ScreenFlagSet::MainMenu);
}

void QuitFromWindow()
{
    CarryOut(HandOver::Quit, nullptr);
}

// The intro stays until Space, Escape, Enter or a click; the latch the way
// to the menu sets keeps the menu from taking that same Escape as a request
// to quit, and the click is spent here, so that the menu drawn in this same
// frame does not open the entry under the pointer.
void IntroStep()
{
    const SpriteSheet& intro = Assets.Intro;
    DisplayDev->Back.Copy(intro, 0, 0, {0, 0, intro.Width(), intro.Height()});
    const bool clicked = Input.LeftButtonPressed;
    if (KeyHeld(KeySpace) || KeyHeld(KeyEscape) || KeyHeld(KeyEnter) || KeyHeld(KeyPadEnter) || clicked) {
        Input.LeftButtonPressed = false;
        AskForHandOver(HandOver::ToMainMenu);
        // The intro shows once a start, and this frame has drawn it: its
        // picture, a whole screen of pixels, need not be held any longer (a
        // new start loads it again).
        Assets.Intro.Clear();
    }
}

// The frame in which this runs is still finished and flipped; the loop then
// ends. A record still being named is saved as typed: the window closed,
// Alt+F4 or a signal must not lose it.
void QuitStep()
{
    SavePendingRecord();
    if (Music != nullptr)
        Music->CloseAll();
    FrameLoop.Running = false;
}
