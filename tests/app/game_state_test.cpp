// Start-up again in the same process: what an earlier start opened and built
// is gone, and the new start reads its own run folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/screen_flow.h"
#include "app/screenshots.h"
#include "app/startup_report.h"
#include "core/assets.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "files/safe_file.h"
#include "game/campaign.h"
#include "game/campaign_screens.h"
#include "game/pause.h"
#include "game/play_screen.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "platform/application.h"
#include "platform/platform_init.h"
#include "platform/player_folder.h"
#include "platform/sprite_sheet.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/main_menu.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

namespace {

// Pixels of the empty cells of the field's top rows that are not `expected`
// (the world picture doubled, or black where none is shown).
int EmptyCellMismatches(const HeadlessGame& game, const SpriteSheet* expected)
{
    int wrong = 0;
    // The region compared is 60 rows by 560 columns, 33600 pixels. Halving the coordinates undoes
    // the doubling: screen pixels (20, 20), (21, 20), (20, 21) and (21, 21) all compare with
    // picture pixel (10, 10). A null picture compares every pixel with 0, black.
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 580; ++x)
            if (game.Buffer().Pixel(x, y) != (expected ? expected->Pixel(x / 2, y / 2) : 0))
                ++wrong;
    return wrong;
}

// Skips the title picture by setting the flags by hand, then starts a game through the menu's own
// function. Game.Level is set after NewGameFromMenu and before the frame, so that frame is already
// drawn for the wanted level. A failed ASSERT returns only from this helper; the calling test goes
// on with its next line.
void PlayLevel(HeadlessGame& game, int level)
{
    ScreenFlags.IntroScreen = false;
    ScreenFlags.MainMenu = true;
    NewGameFromMenu();
    Game.Level = level;
    game.Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
}

} // namespace

TEST(ResetAllGameState, ANewStartReadsTheWorldBackgroundsOfItsOwnFolder)
{
    SpriteSheet water;
    // The expected picture is loaded straight from the run folder, apart from the game's own
    // loading, so the comparison does not depend on the code under test.
    ASSERT_TRUE(water.LoadPicture(RunFolder() + "/" + WorldBackgroundFiles[1].Path));
    {
        // The inner block ends this game before the second is built, as a program that starts
        // again would. Only what outlives the HeadlessGame object can carry the water picture
        // over.
        HeadlessGame game(RunFolder());
        PlayLevel(game, 11);
        EXPECT_EQ(EmptyCellMismatches(game, &water), 0) << "the water world is read and shown";
    }

    // The same world where its picture is missing: nothing is shown, not the
    // picture the earlier start read.
    RunFolderCopy folder;
    // fs::remove returns false when there was no file to remove, so the assertion also proves that
    // the path names a real file and that the second start really misses it.
    ASSERT_TRUE(fs::remove(folder.File(WorldBackgroundFiles[1].Path)));
    // Declared after the folder copy, so the game is destroyed first, while its folder object
    // still lives.
    HeadlessGame game(folder.Path());
    PlayLevel(game, 11);
    EXPECT_EQ(EmptyCellMismatches(game, nullptr), 0);
}

TEST(ResetAllGameState, ClosesTheDevicesAndForgetsAFailedSave)
{
    RunFolderCopy folder;
    const fs::path oldFolder = fs::current_path();
    // Relative paths now resolve inside the copy. The removal of "data" below depends on this: run
    // from another folder, it would delete that folder's data.
    fs::current_path(folder.Path());
    OpenWindowDevices(true);
    OpenMusicPlayer();
    ASSERT_NE(DisplayDev, nullptr);

    // A plain file in place of the data folder: the save fails.
    fs::remove_all("data");
    // The temporary stream is closed at the end of this statement, so the plain file is in place
    // before the save starts.
    std::ofstream("data") << "not a folder";
    SaveScoreTableInBackground();
    // The save runs in the background. Waiting makes sure that its failure has already happened
    // and is on record when the reset runs; otherwise the check below could pass merely because
    // the save was still under way.
    WaitForScoreSave();
    Input.KeyLatch = true;
    Game.Score = 70;

    ResetAllGameState();
    EXPECT_EQ(DisplayDev, nullptr);
    EXPECT_EQ(InputDev, nullptr);
    EXPECT_EQ(Music, nullptr);
    // RaiseFailedScoreSave throws when a failure is still waiting to be told, so no exception
    // means that the reset dropped it.
    EXPECT_NO_THROW(RaiseFailedScoreSave()) << "an earlier start's failure is not the new start's";
    EXPECT_FALSE(Input.KeyLatch);
    EXPECT_EQ(Game.Score, 0);
    fs::current_path(oldFolder);
}

namespace {

// One piece of the program's state: the variables that hold it, as the
// build lists them ("file.cpp: name", tools/list-variables.sh), a change of
// it through its own functions, and whether it is as the program starts.
struct StatePiece {
    // Shown through SCOPED_TRACE, so a failure in the shared loop tells which piece it belongs to.
    const char* Name;
    // Compared as whole strings with the lines of the build's list, so the file name, colon, space
    // and variable name must match exactly. One piece may cover several variables.
    std::vector<const char*> Variables;
    // Runs twice for each piece, each time from a reset game, so it must set up all it needs
    // itself, such as open devices or a score file.
    std::function<void()> Change;
    // May alter the state it looks at: some checks open devices, draw, or take in a waiting
    // result. The test therefore resets again before it relies on the state after a check.
    std::function<bool()> AtStart;
};

// The score file of the pieces of the score table, with one entry for a
// named record to beat.
std::string ScoreFixture()
{
    const std::string folder = TempFolder() + "/reset-scores/data";
    fs::create_directories(folder);
    // Opening the stream empties an older file, so each call starts again from the one LOW entry,
    // even after a record was saved over it. Binary mode keeps the line end as exactly "\r\n" on
    // every system.
    std::ofstream(folder + "/scores.sco", std::ios::binary) << ScrambleLine("LOW|1") << "\r\n";
    return folder + "/scores.sco";
}

// Every piece of state ResetAllGameState puts back. A new piece of state
// belongs here, with its change and its check, once it is in the reset.
const std::vector<StatePiece>& ResetPieces()
{
    // Built once, on the first call, and shared by both tests. The lambdas capture nothing and
    // work on the global variables, so the list holds no state of its own between runs.
    static const std::vector<StatePiece> pieces = {
        {"the screens shown", {"screen_flags.cpp: ScreenFlags"},
         [] {
             ScreenFlags.IntroScreen = false;
             ScreenFlags.PlayScreen = true;
         },
         [] { return ScreenFlags.IntroScreen && !ScreenFlags.PlayScreen; }},
        {"the frame loop and its music cycle", {"screen_flags.cpp: FrameLoop"},
         [] {
             FrameLoop.Running = false;
             FrameLoop.MusicFrameCounter = 500;
         },
         [] { return FrameLoop.Running && FrameLoop.MusicFrameCounter == 0; }},
        {"the music and sound switches", {"switches.cpp: Switches"},
         [] {
             Switches.MusicOn = false;
             Switches.SoundOn = false;
         },
         [] { return Switches.MusicOn && Switches.SoundOn; }},
        {"the input latches", {"input_state.cpp: Input"}, [] { Input.KeyLatch = true; },
         [] { return !Input.KeyLatch; }},
        {"the text cursor", {"font_writer.cpp: TextCursor"}, [] { TextCursor.Column = 7; },
         [] { return TextCursor.Column == 0; }},
        {"the sizes of the glyphs scaled", {"font_writer.cpp: ScaledGlyphs"},
         [] {
             // A display is opened first because the glyphs are scaled by actually writing text.
             // The cursor is given a known place for that one letter.
             OpenWindowDevices(true);
             TextCursor = {1, 1};
             WriteText("A");
         },
         [] { return !GlyphsScaledAhead(); }},
        {"the devices",
         {"devices.cpp: DisplayDev", "devices.cpp: InputDev", "devices.cpp: SoundDev", "devices.cpp: Music",
          "devices.cpp: OwnedDisplay", "devices.cpp: OwnedInput", "devices.cpp: OwnedSound", "devices.cpp: OwnedMusic"},
         [] {
             OpenWindowDevices(true);
             OpenSoundDevice();
             OpenMusicPlayer();
         },
         [] { return DisplayDev == nullptr && InputDev == nullptr && SoundDev == nullptr && Music == nullptr; }},
        {"the pictures and sounds", {"assets.cpp: Assets"},
         [] { Assets.Intro.LoadPicture(RunFolder() + "/" + PictureFiles[0].Path); },
         [] { return Assets.Intro.Empty(); }},
        {"the calendar of the music's choice", {"random_track.cpp: CalendarSeconds"},
         [] { CalendarSeconds = [] { return int64_t{86400}; }; },
         [] {
             // A std::function cannot be compared with a function directly. target gives a pointer
             // only when the stored callable has exactly this function pointer type; the lambda
             // put in by the change has a type of its own, so it gives null and the check is
             // false.
             const auto* clock = CalendarSeconds.target<int64_t (*)()>();
             return clock != nullptr && *clock == &SystemCalendarSeconds;
         }},
        {"the main menu", {"main_menu.cpp: Menu"}, [] { Menu.MenuSelection = 3; },
         [] { return Menu.MenuSelection == 0; }},
        {"the credits", {"credits_screen.cpp: Credits"}, [] { Credits.CreditsScroll = 40; },
         [] { return Credits.CreditsScroll == 0; }},
        {"the help text", {"help_screen.cpp: HelpLines"}, [] { HelpLines.Add("HOW TO PLAY"); },
         [] { return HelpLines.Count() == 0; }},
        {"the game in play", {"gameplay.cpp: Game"}, [] { Game.Score = 70; }, [] { return Game.Score == 0; }},
        {"the snake", {"snake.cpp: Snake"}, [] { Snake.SnakeLength = 9; },
         [] { return Snake.SnakeLength == SnakeState{}.SnakeLength; }},
        {"the transition", {"transition.cpp: Transition"}, [] { Transition.TransitionCounter = 12; },
         [] { return Transition.TransitionCounter == 0; }},
        {"play's count of frames", {"play_screen.cpp: Play"}, [] { Play.PlayFrameCounter = 12; },
         [] { return Play.PlayFrameCounter == 0; }},
        {"the pause", {"pause.cpp: Pause"}, [] { Pause.Paused = true; }, [] { return !Pause.Paused; }},
        {"the campaign", {"campaign.cpp: Campaign"}, [] { Campaign.Unlocked = true; }, [] { return !Campaign.Unlocked; }},
        {"the campaign's card and world choice", {"campaign_screens.cpp: CampaignScreens"},
         [] { CampaignScreens.WorldChoice = 4; }, [] { return CampaignScreens.WorldChoice == 1; }},
        {"the help's page", {"help_screen.cpp: Help"}, [] { Help.Page = 1; }, [] { return Help.Page == 0; }},
        {"Fire's embers", {"campaign.cpp: Embers"}, [] { Embers.Fallen = 5; }, [] { return Embers.Fallen == 0; }},
        {"the world backgrounds read", {"play_screen.cpp: Backgrounds"},
         [] {
             OpenWindowDevices(true);
             // Level 11 belongs to the second world, so drawing it has a background picture read
             // and remembered as the one shown last.
             Game.Level = 11;
             DrawPlayBackground();
         },
         [] {
             // A level past the last world shows the world background shown
             // last, and none before the first is read.
             OpenWindowDevices(true);
             Game.Level = 1000;
             DrawPlayBackground();
             // Two pixels far apart are read, so a remembered picture that happens to be black at
             // one of them can still be noticed at the other.
             return DisplayDev->Back.Pixel(100, 100) == 0 && DisplayDev->Back.Pixel(700, 500) == 0;
         }},
        {"the score tables and their files",
         {"score_file.cpp: ScoreTable", "score_file.cpp: WaitingTable", "score_file.cpp: Shown",
          "score_file.cpp: ScoreFileInUse", "score_file.cpp: CampaignFileInUse"},
         [] {
             UseScoreFile(TempFolder() + "/elsewhere/data/scores.sco");
             ScoreTable.ScoreLines.Add("ACE|900");
             // The swap comes after the entry is added, so the change reaches the shown table, the
             // waiting table and the choice between them at once.
             SwapInScoreTable(ScoreTableKind::CampaignLevels);
         },
         [] {
             // The file, the kind of table and the shown entries are checked before the swap
             // below, which itself changes which table is shown.
             if (ScoreFile() != ScoreFilePath || ShownScoreTable() != ScoreTableKind::ThreeLevels ||
                 ScoreTable.ScoreLines.Count() != 0)
                 return false;
             // Only the table swapped in can be counted through ScoreTable, so the second one is
             // brought forward to see that it is empty too.
             SwapInScoreTable(ScoreTableKind::CampaignLevels);
             return ScoreTable.ScoreLines.Count() == 0;
         }},
        {"a failed save of the score table not yet told",
         {"score_saves.cpp: ScoreWriter", "score_saves.cpp: NotKept", "score_saves.cpp: LockBusyFiles"},
         [] {
             // The change relies on this save failing. The wait below lets the failure be recorded
             // without raising it, which leaves it for the check to find.
             UseScoreFile(TempFolder() + "/no-such-folder/data/scores.sco");
             SaveScoreTableInBackground();
             WaitForScoreSave();
         },
         [] {
             try {
                 // A failure left from before is thrown here and makes the check false. Returning
                 // normally means that nothing was waiting to be told.
                 RaiseFailedScoreSave();
                 return true;
             } catch (const std::exception&) {
                 return false;
             }
         }},
        {"a save of the score table not yet taken in", {"score_saves.cpp: Saved"},
         [] {
             // The fixture's only entry scores 1, so the record of 900 beats it and there is
             // something to save. The save is waited for but not taken in, which leaves its result
             // pending.
             UseScoreFile(ScoreFixture());
             KeepNamedRecord("ACE|900");
             WaitForScoreSave();
         },
         [] {
             // Taking in a pending save would fill the table with its lines. After a reset the
             // table is empty and nothing is pending, so the count stays 0.
             TakeSavedScoreTable();
             return ScoreTable.ScoreLines.Count() == 0;
         }},
        {"the name entry", {"high_score_screen.cpp: NameEntry"}, [] { NameEntry.TypedName = "ACE"; },
         [] { return NameEntry.TypedName.empty(); }},
        {"F12's notice and the pictures written but not yet told",
         {"screenshots.cpp: ScreenshotNotice", "screenshots.cpp: Writer()::writer"},
         [] {
             ScreenshotNotice.Failed = true;
             OpenWindowDevices(true);
             // The picture is written by a background writer. Waiting for it without presenting a
             // frame leaves a finished picture that the player has not been told about.
             SaveScreenshot(DisplayDev->Back);
             WaitForScreenshots();
         },
         [] {
             if (ScreenshotNotice.Failed)
                 return false;
             OpenWindowDevices(true);
             // Presenting a frame is what would turn a finished picture into a notice, so
             // FramesLeft stays 0 only if no earlier picture was waiting.
             PresentFrame();
             return ScreenshotNotice.FramesLeft == 0;
         }},
        {"the start-up report's moments", {"startup_report.cpp: Report"},
         [] {
             // With both moments passed, this start's report has been written, and a later
             // FrameStepEnded in the same start does not write it again.
             StartupReport::MainEntered();
             StartupReport::FrameStepEnded();
         },
         [] {
             // The report of a new start is written again.
             const std::string report = std::getenv("CORVANEL_STARTUP_REPORT");
             // The old file is removed first, so finding one afterwards proves that this call
             // wrote it. Without a reset, the report counts as done and no file comes back.
             fs::remove(report);
             StartupReport::FrameStepEnded();
             return fs::exists(report);
         }},
        {"the application object", {"application.cpp: Application"},
         [] {
             Application.UseMessageBox = false;
             Application.ShownErrors.push_back("an error of an earlier start");
         },
         [] { return Application.UseMessageBox && Application.ShownErrors.empty(); }},
        {"the player's copies of files", {"player_folder.cpp: PlayerCopies"},
         [] { KeepPlayerFilesIn(TempFolder() + "/player/", {"data/no-such-file.sco"}); },
         [] { return PlayerFilePath("data/no-such-file.sco") == "data/no-such-file.sco"; }},
        {"the save-step hook", {"safe_file.cpp: SaveStepHook"}, [] { SaveStepHook = [](SaveStep) {}; },
         [] { return !SaveStepHook; }},
        {"the system text's font", {"system_text.cpp: TheSystemFont()::font"},
         [] {
             // The system font is opened by the first text drawn with it, so the change needs a
             // display and one letter, not just a call to open devices.
             OpenWindowDevices(true);
             DisplayDev->Back.SystemText("A", 0, 0, Colour{255, 255, 255});
         },
         [] { return !SystemFontOpen(); }},
    };
    return pieces;
}

// The variables that need no putting back, and why.
struct KeptVariable {
    const char* Variable;
    // For the reader only: the test looks at Variable and never at this text. It should say why a
    // value left from one start cannot disturb the next.
    const char* Why;
};

const std::vector<KeptVariable>& KeptVariables()
{
    static const std::vector<KeptVariable> kept = {
        {"credits_screen.cpp: CreditsLines", "a constant text"},
        {"level_table.cpp: WorldNames", "a constant text"},
        {"more_games_screen.cpp: Blurbs", "a constant text"},
        {"more_games_screen.cpp: MoreGamesWebSiteLine", "a constant text"},
        {"more_games_screen.cpp: SoonLine", "a constant text"},
        {"font_writer.cpp: UpperCaseGlyphIndices()::indices", "a constant table, worked out on first use"},
        {"starting_tables.cpp: StartingCampaignLines()::lines", "a constant table, made on first use"},
        {"starting_tables.cpp: StartingScoreLines()::lines", "a constant table, made on first use"},
        {"game_name.cpp: Names", "the game's name, given once as the program starts"},
        {"kept_changes.cpp: CopyTag()::tag", "this copy's own mark, the same for its whole run"},
        {"bmp_reader.cpp: ReadPlainBmp(BmpBytes&, Rgb565Rows&)::chunk", "a thread's buffer, filled anew by every read"},
        {"soundfont_loading_posix.cpp: SubsetBeingLoaded", "set only while the synthesiser reads the soundfont"},
        {"sound.cpp: DeviceLost", "the mixer's, set as the sound device opens and cleared as it closes"},
        {"sound.cpp: MixerDevice", "the mixer's, set as the sound device opens and cleared as it closes"},
        {"sound.cpp: MixerReady", "the mixer's, set as the sound device opens and cleared as it closes"},
        {"score_saves.cpp: SavedMutex", "guards a save not yet taken in"},
        {"form.cpp: Form1", "the window, set by whoever opens it: main or the headless driver"},
        {"display_loss_posix.cpp: displayName", "for the message of a lost display, which ends the program"},
        {"display_loss_posix.cpp: workBeforeExit", "what a lost display does before it ends the program"},
        {"error_box_watch_posix.cpp: gameProcess", "the watch of error boxes, for the program's whole run"},
        {"error_box_watch_posix.cpp: boxProcessPipe", "the watch of error boxes, for the program's whole run"},
        {"error_box_watch_posix.cpp: boxUp", "the watch of error boxes, for the program's whole run"},
        {"error_box_watch_posix.cpp: ErrorBoxWatch::ErrorBoxWatch()::handlerInstalled",
         "the watch of error boxes, for the program's whole run"},
        {"error_box_watch_windows.cpp: boxThread", "the watch of error boxes, for the program's whole run"},
        {"stop_signals_posix.cpp: stopSignalArrived", "a stop signal ends the program, whichever start it came in"},
        {"stop_signals_windows.cpp: stopRequested", "a stop signal ends the program, whichever start it came in"},
        {"image_library.cpp: ImageLibrary()::image", "the library, opened once and good for every start"},
        {"font_library.cpp: TheFontLibrary()::font", "the library, opened once and good for every start"},
        {"assets.cpp: PictureLoader", "runs only from the start of the window's opening until the pictures are taken in"},
        {"mixer_library.cpp: TheMixer()::mixer", "the library, opened once and good for every start"},
        {"synth_library_posix.cpp: SynthLibrary()::synth", "the library, opened once and good for every start"},
        {"xlib_library_posix.cpp: XlibLibrary()::xlib", "the library, opened once and good for every start"},
        {"sleep_until_windows.cpp: SleepUntil(long long)::timer",
         "the pacing thread's waitable timer, made on its first sleep and good for every start"},
    };
    return kept;
}

std::vector<std::string> GameVariables()
{
    std::vector<std::string> variables;
    // The path comes from the build as a macro. If the file cannot be opened the list is empty,
    // which the test still notices: each name it expects on every system is then reported as not
    // being a variable of the game.
    std::ifstream list(CORVANEL_GAME_VARIABLES);
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            variables.push_back(line);
    return variables;
}

// A variable of one system's files only is not in the other's build.
bool OfOneSystem(const std::string& variable)
{
    // The colon ties the match to the end of the file name. "stop_signals_posix.cpp:
    // stopSignalArrived" counts as one system's, "sound.cpp: MixerReady" does not.
    return variable.find("_posix.cpp:") != std::string::npos || variable.find("_windows.cpp:") != std::string::npos;
}

// Every piece in turn from a reset game: its change shows, and a reset
// after it puts it back.
class EveryPieceOfState : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldFolder_ = fs::current_path();
        // The game's files are named by relative paths in places, so the pieces run from the run
        // folder.
        fs::current_path(RunFolder());
        ResetAllGameState();
    }

    void TearDown() override
    {
        // Runs even after a failed ASSERT in the test body, so a piece left half changed does not
        // reach the next test. The reset comes before the old folder is restored.
        ResetAllGameState();
        fs::current_path(oldFolder_);
    }

    fs::path oldFolder_;
};

} // namespace

TEST_F(EveryPieceOfState, IsPutBackByTheOneReset)
{
    const std::string report = TempFolder() + "/startup-report.txt";
    // The start-up report's piece reads this variable without a check for null, so it must be set
    // for as long as the loop runs. The other test only reads the names and calls none of the
    // functions, so it does without.
    ScopedEnvironment reportWanted("CORVANEL_STARTUP_REPORT", report.c_str());
    for (const StatePiece& piece : ResetPieces()) {
        SCOPED_TRACE(piece.Name);
        ResetAllGameState();
        // Without this, a piece whose check is false from the beginning would seem to show its
        // change below. Being an ASSERT, it stops the whole loop, not just this piece.
        ASSERT_TRUE(piece.AtStart()) << "a reset game has it as the program starts";
        // The check just made may have opened devices or drawn a background, so the change starts
        // from a fresh reset.
        ResetAllGameState();
        piece.Change();
        EXPECT_FALSE(piece.AtStart()) << "its change shows";
        // Looking at the change can use it up, as raising a failed save or taking in a saved table
        // may. The change is therefore made anew, and the last reset meets it untouched by any
        // check.
        ResetAllGameState();
        piece.Change();
        ResetAllGameState();
        EXPECT_TRUE(piece.AtStart()) << "the reset puts it back";
    }
}

TEST_F(EveryPieceOfState, EveryVariableOfTheGameIsPutBackOrKeptForAReason)
{
    // A set, so a variable named twice counts once and each lookup compares the whole text.
    std::set<std::string> named;
    for (const StatePiece& piece : ResetPieces())
        named.insert(piece.Variables.begin(), piece.Variables.end());
    for (const KeptVariable& variable : KeptVariables())
        named.insert(variable.Variable);

    const std::vector<std::string> variables = GameVariables();
    for (const std::string& variable : variables) {
        EXPECT_TRUE(named.count(variable))
            << variable << " is a variable of the game: put it back in ResetAllGameState and name it among "
            << "the pieces it puts back, or name it among those that need no putting back, with the reason";
    }

    // The list is the build's, and the names here are the variables of today.
    for (const std::string& variable : named) {
        // The comparison runs both ways: the loop above finds variables nobody has named, this one
        // finds names that are out of date. Names from one system's files are passed over here,
        // but where the build lists them the loop above still requires them.
        if (!OfOneSystem(variable)) {
            EXPECT_TRUE(std::count(variables.begin(), variables.end(), variable))
                << variable << " is not a variable of the game";
        }
    }
}
