// The one place that knows every part of the game's state and every cache
// built from what start-up loaded; each part defines its state beside its
// own code.
#include "app/game_state.h"

#include "app/screenshots.h"
#include "app/startup_report.h"
#include "core/assets.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/campaign.h"
#include "game/campaign_screens.h"
#include "game/play_screen.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/pause.h"
#include "game/transition.h"
#include "platform/platform_init.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/main_menu.h"

void ResetAllGameState()
{
    // What an earlier start opened and built.
    CloseWindowDevices();
    ForgetAssets();
    CloseSoundAndMusic();
    ResetScoreWriter();
    ForgetScaledGlyphs();
    ForgetWorldBackgrounds();
    StartupReport::Forget();
    ResetPlatformState();
    CalendarSeconds = SystemCalendarSeconds;

    // Every part of the game at its start values.
    ScreenFlags = {};
    FrameLoop = {};
    Switches = {};
    Input = {};
    TextCursor = {};
    Menu = {};
    Credits = {};
    HelpLines.Clear();
    Help = {};
    Game = {};
    Snake = {};
    Transition = {};
    Play = {};
    Pause = {};
    ForgetScoreTables();
    NameEntry = {};
    Campaign = {};
    CampaignScreens = {};
    Embers = {};
    ResetScreenshotNotice();
}
