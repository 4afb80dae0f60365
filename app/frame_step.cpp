// One frame of the game. The order below is the game's: a screen switched on
// by an earlier step is drawn over it in the same frame, and a screen switched
// on by a later step shows from the next frame.
#include "app/screen_flow.h"
#include "app/screen_saver.h"
#include "app/screenshots.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/campaign_screens.h"
#include "game/pause.h"
#include "game/play_screen.h"
#include "game/transition.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/main_menu.h"
#include "screens/more_games_screen.h"
#include "screens/options_screen.h"

namespace {

// A new random game track every MusicFrames + 2 frames while music is on;
// in a campaign game its world's piece again every WorldPieceFrames + 2.
void MusicCycle()
{
    const int frames = WorldPieceWanted() ? WorldPieceFrames : MusicFrames;
    if (FrameLoop.MusicFrameCounter > frames && Switches.MusicOn) {
        FrameLoop.MusicFrameCounter = 0;
        StartGameMusic();
    } else {
        ++FrameLoop.MusicFrameCounter;
    }
}

// A screen's step, then the hand-overs it asked for: a screen it switched on
// runs in this frame when its step is still to come. A step that raises an
// error has handed over as far as it had asked.
template <typename Step>
void RunStep(bool ScreenFlagSet::*screen, Step step)
{
    try {
        step();
    } catch (...) {
        CarryOutHandOvers(screen);
        throw;
    }
    CarryOutHandOvers(screen);
}

} // namespace

void FrameStep()
{
    // A record saved in an earlier frame: the table shown becomes the table
    // written, with what another copy of the game saved beside it (not while
    // a name is typed into it). One that could not be written is reported
    // now: the frame ends here, and the shell shows the error.
    if (!NameEntry.NameEntryActive)
        TakeSavedScoreTable();
    RaiseFailedScoreSave();
    // The pause holds the music cycle with the rest of the game.
    if (!Pause.Paused)
        MusicCycle();
    PollInput();
    ReadPauseKeys();
    DisplayDev->Back.Fill(0);

    // The screens, in their fixed order: intro, main menu, high scores,
    // options, help, credits, more games, quit path, transition, the
    // campaign's card and its world choice, play.
    if (ScreenFlags.IntroScreen)
        RunStep(&ScreenFlagSet::IntroScreen, IntroStep);
    if (ScreenFlags.MainMenu) {
        RunStep(&ScreenFlagSet::MainMenu, MainMenuStep);
        // Once the entry opened is handed over to: a new game started with
        // Escape held has latched that key, and the menu piece comes after
        // the new game's track.
        RunStep(&ScreenFlagSet::MainMenu, MainMenuEndStep);
    }
    if (ScreenFlags.HighScoreScreen)
        RunStep(&ScreenFlagSet::HighScoreScreen, [] { HighScoreStep(GameJudged()); });
    if (ScreenFlags.OptionsScreen) {
        Menu.CampaignChoice = OfferedCampaignChoice();
        RunStep(&ScreenFlagSet::OptionsScreen, OptionsStep);
    }
    if (ScreenFlags.HelpScreen) {
        Help.CampaignOpen = OfferedCampaignChoice() != nullptr;
        RunStep(&ScreenFlagSet::HelpScreen, HelpStep);
    }
    if (ScreenFlags.CreditsScreen)
        RunStep(&ScreenFlagSet::CreditsScreen, CreditsStep);
    if (ScreenFlags.MoreGamesScreen)
        RunStep(&ScreenFlagSet::MoreGamesScreen, MoreGamesStep);
    if (ScreenFlags.QuitRequested)
        RunStep(&ScreenFlagSet::QuitRequested, QuitStep);
    if (ScreenFlags.TransitionScreen)
        RunStep(&ScreenFlagSet::TransitionScreen, [] { TransitionStep(MessageOnlyScreenUp()); });
    if (ScreenFlags.CampaignCardScreen)
        RunStep(&ScreenFlagSet::CampaignCardScreen, [] { CampaignCardStep(ScreenFlags.TransitionScreen); });
    if (ScreenFlags.WorldChoiceScreen)
        RunStep(&ScreenFlagSet::WorldChoiceScreen, WorldChoiceStep);
    if (ScreenFlags.PlayScreen)
        RunStep(&ScreenFlagSet::PlayScreen, PlayStep);

    HoldScreenSaverInPlay();
    // F12's notice, if one is due, shows over the frame.
    PresentFrame();
}
