// The hand-overs between screens, every one of them here: a screen's step
// only says what happened (AskForHandOver), and the frame step carries it
// out as the step returns, with all the work that goes with the change: the
// next level set up, the field made ready for the next game, the keys still
// held latched, the record being named saved. Also the intro and the way
// out of the program.
#include "app/screen_flow.h"

#include <cstddef>

#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/campaign.h"
#include "game/campaign_screens.h"
#include "game/level_table.h"
#include "game/pause.h"
#include "game/play_screen.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"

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

// Back to the menu from the screen `from`. The key that left is still held:
// the menu must not take it as a request to quit.
void BackToMenu(bool ScreenFlagSet::*from)
{
    ScreenFlags.*from = false;
    ScreenFlags.MainMenu = true;
    Input.KeyLatch = true;
}

// Play, or the message between levels, gives way to the high-score table;
// the first time the three levels are cleared, the card that says the
// campaign has opened comes first, and the table after it.
void ToTableFrom(bool ScreenFlagSet::*from)
{
    ScreenFlags.*from = false;
    ScreenFlags.PlayScreen = false;
    if (Campaign.OpeningToShow) {
        Campaign.OpeningToShow = false;
        CampaignScreens.Card = CampaignCardKind::Opened;
        ScreenFlags.CampaignCardScreen = true;
        return;
    }
    // Escape in the very frame the third level was cleared put the card up
    // beside the message, which ends over it: the table waits for the card.
    if (!ScreenFlags.CampaignCardScreen)
        ScreenFlags.HighScoreScreen = true;
}

// Play begins: the game set up, the keys still held latched, a game track,
// and the record check made ready for the new game's score.
void StartPlay(bool ScreenFlagSet::*from)
{
    ScreenFlags.*from = false;
    ScreenFlags.PlayScreen = true;
    StartNewGame();
    LatchHeldKeys();
    if (Switches.MusicOn)
        StartGameMusic();
    // A game started on the menu's first frame after the table: the
    // menu's own step, which follows, must not start its piece over the
    // game's track.
    Menu.MenuMusicStarted = true;
    // Each game's score is checked against the table of its own kind: a
    // record still being named is saved as it stands.
    ResetRecordCheckForNewGame();
    ShowScoreTableOf(TableOfGame(Campaign.Playing));
}

// A new snake waits in the middle of the field. The key that ended the last
// one (or the level, or the game) may still be held: it must not act again
// on what comes next. A latch set with no key down would only be freed by
// the next press, which it would swallow: the first Escape on the table
// after a game over, the first letter of a record's name after the last
// level.
void NewSnake()
{
    ResetSnake();
    LatchHeldKeys();
}

// After the last level the score stays for the high-score table, and the
// field is made ready for the next game.
void FieldForNextGame()
{
    Game.Level = 1;
    NewSnake();
    BuildPlayfield();
}

bool MissionComplete()
{
    return Transition.NextLevelPending && Game.Level > LevelsOfGame();
}

// The message is over: it counts from the start, and sounds its splash,
// the next time.
void CloseMessage()
{
    Transition.TransitionCounter = 0;
    Transition.SplashPlayed = false;
    Transition.NextLevelPending = false;
    Transition.GameOver = false;
}

// The 201st frame of the message: the next level, or after the last level
// or the last snake the high-score table.
void EndMessage(bool ScreenFlagSet::*from)
{
    if (Transition.NextLevelPending && Game.Level <= LevelsOfGame()) {
        ScreenFlags.*from = false;
        ScreenFlags.PlayScreen = true;
        // A campaign game may get a life with the new world, and the new
        // world's piece.
        Game.Lives = LivesEnteringLevel(Game.Level, Game.Lives);
        if (Campaign.Playing && Game.Level % LevelsPerWorld == 1 && Switches.MusicOn)
            StartGameMusic();
        NewSnake();
        BuildPlayfield();
    } else if (MissionComplete()) {
        ToTableFrom(from);
        FieldForNextGame();
    } else if (Transition.GameOver) {
        ToTableFrom(from);
        // An Escape pressed while the message ran and still held leaves the
        // table only when pressed again, as after the other hand-overs.
        LatchHeldKeys();
    }
    CloseMessage();
}

void CarryOut(HandOver handOver, bool ScreenFlagSet::*from)
{
    switch (handOver) {
    case HandOver::ToMainMenu:
        // The campaign's row lies over the menu's CREDITS: a pointer the
        // options' keys left there goes back to OPTIONS, which the keys
        // opened, and the keys go on from there. The two switches' rows keep
        // the menu's own rule (the entry under the pointer lights), and a
        // pointer the mouse left stays where it is.
        if (from == &ScreenFlagSet::OptionsScreen && Input.PointerPlacedByKeysOn == &ScreenFlagSet::OptionsScreen
            && CampaignRowSelected())
            PointAtOptionsEntry();
        BackToMenu(from);
        break;
    case HandOver::TableLeft:
        // The menu piece starts again after a game's table, and a record
        // still being named is saved as typed.
        BackToMenu(from);
        Menu.MenuMusicStarted = false;
        SavePendingRecord();
        break;
    case HandOver::NewGame:
        if (Campaign.ThisRun && !CampaignMapsRead() && !Campaign.BrokenMapsTold) {
            // The campaign asked for on the command line cannot be played:
            // said once, before the three levels play in its place.
            Campaign.BrokenMapsTold = true;
            CampaignScreens.Card = CampaignCardKind::MapsBroken;
            ScreenFlags.*from = false;
            ScreenFlags.CampaignCardScreen = true;
            LatchHeldKeys();
        } else if (WorldsToStartFrom() > 1) {
            // More than one world reached: the player chooses where to start.
            OpenWorldChoice();
            ScreenFlags.*from = false;
            ScreenFlags.WorldChoiceScreen = true;
            LatchHeldKeys();
        } else {
            // One world: from its start (a world chosen in an earlier game
            // is not carried over); the command line's level stays its own.
            Campaign.StartLevel = Campaign.ThisRun ? Campaign.StartLevel : 1;
            StartPlay(from);
        }
        break;
    case HandOver::WorldChosen:
        StartPlay(from);
        break;
    case HandOver::CardLeft:
        ScreenFlags.*from = false;
        LatchHeldKeys();
        if (CampaignScreens.Card == CampaignCardKind::MapsBroken) {
            StartPlay(from);
        } else {
            // The mission's score is judged as ever once the card is read.
            ScreenFlags.HighScoreScreen = true;
        }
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
        Help.Page = 0;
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
    case HandOver::SnakeLost:
        // Play goes on with the next snake, which the snake has put in
        // place and moved already in this frame.
        LatchHeldKeys();
        break;
    case HandOver::LevelCleared:
        // The message of the next level; the panel showed the new level
        // in this very frame.
        ScreenFlags.*from = false;
        ScreenFlags.TransitionScreen = true;
        Transition.NextLevelPending = true;
        ++Game.Level;
        // The three-level game's mission complete opens the campaign for
        // good; the settings file keeps it from the end of this frame. A
        // campaign game keeps the furthest world it has entered.
        if (!Campaign.Playing && Game.Level > LevelsOfGame())
            OpenCampaign();
        NoteLevelEntered(Game.Level);
        break;
    case HandOver::LastSnakeLost:
        // Game over, in the frame the fourth snake dies, even one that has
        // cleared the level in the same frame.
        ScreenFlags.*from = false;
        ScreenFlags.TransitionScreen = true;
        Transition.NextLevelPending = false;
        Transition.GameOver = true;
        break;
    case HandOver::MessageEnded:
        EndMessage(from);
        break;
    case HandOver::GameGivenUp:
        // A paused game is given up the same way, and its music goes on.
        EndPause();
        if (from == &ScreenFlagSet::TransitionScreen) {
            // Given up on the message after the last level: as the end of
            // the message would have left it.
            if (MissionComplete())
                FieldForNextGame();
            CloseMessage();
        }
        ToTableFrom(from);
        // The table must not take the same press as its own Escape.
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

bool WorldPieceWanted()
{
    return Campaign.Playing && (ScreenFlags.PlayScreen || ScreenFlags.TransitionScreen);
}

void StartGameMusic()
{
    if (!WorldPieceWanted()) {
        StartRandomTrack();
        return;
    }
    StartWorldTrack(WorldIndex(Game.Level));
    FrameLoop.MusicFrameCounter = 0;
}

LastGame GameJudged()
{
    return {TableOfGame(Campaign.Playing), Campaign.Ranked};
}

bool* OfferedCampaignChoice()
{
    return CampaignRowShown() ? &Campaign.Chosen : nullptr;
}

bool MessageOnlyScreenUp()
{
    return !ScreenFlags.HighScoreScreen && !ScreenFlags.MainMenu && !ScreenFlags.CampaignCardScreen;
}

void NewGameFromMenu()
{
    AskForHandOver(HandOver::NewGame);
    CarryOutHandOvers(&ScreenFlagSet::MainMenu);
}

void QuitFromWindow()
{
    AskForHandOver(HandOver::Quit);
    CarryOutHandOvers(nullptr);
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
