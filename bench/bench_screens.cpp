// The screens measured, each brought about the way a player would, through
// the headless driver's window events, and held still by putting back the
// little state that moves.
#include "bench/bench_screens.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "platform/key_codes.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "screens/credits_screen.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

std::string BenchRunFolder()
{
    static const std::string folder = [] {
        const fs::path source = CORVANEL_RUN_DIR;
        const fs::path copy = source.parent_path() / "bench-run";
        fs::remove_all(copy);
        fs::copy(source, copy, fs::copy_options::recursive);
        return copy.string();
    }();
    return folder;
}

namespace {

// The music cycle would start a game track every 11,000 frames, reading its
// file; a screen measured for longer than that would count it.
void HoldMusic()
{
    FrameLoop.MusicFrameCounter = 0;
}

void Click(HeadlessGame& game, int x, int y)
{
    game.Click(x, y);
    game.Frames(3);
}

void CheckOn(bool flag, const char* screen)
{
    if (!flag)
        throw std::runtime_error(std::string("the benchmark did not reach the ") + screen);
}

void EnterIntro(HeadlessGame& game)
{
    game.Frames(2);
    CheckOn(ScreenFlags.IntroScreen, "intro");
}

void HoldStill(long)
{
    HoldMusic();
}

void EnterOptions(HeadlessGame& game)
{
    EnterMainMenu(game);
    Click(game, 400, 230);
    CheckOn(ScreenFlags.OptionsScreen, "options screen");
}

void EnterHelp(HeadlessGame& game)
{
    EnterMainMenu(game);
    Click(game, 400, 300);
    CheckOn(ScreenFlags.HelpScreen, "help screen");
}

// The first line crossing the top of the screen (from scroll 589 to 610 it
// is cut by the edge), the others whole: the dearest part of a pass.
constexpr double CreditsHeldScroll = 600.0;

void EnterCredits(HeadlessGame& game)
{
    EnterMainMenu(game);
    Click(game, 400, 370);
    CheckOn(ScreenFlags.CreditsScreen, "credits");
}

void HoldCredits(long frame)
{
    HoldMusic();
    if (frame % 100 == 0)
        Credits.CreditsScroll = CreditsHeldScroll;
}

void EnterMoreGames(HeadlessGame& game)
{
    EnterMainMenu(game);
    Click(game, 400, 440);
    CheckOn(ScreenFlags.MoreGamesScreen, "more-games page");
}

// A score above every entry of the table: the record is inserted and the
// name is being typed.
void EnterNameEntry(HeadlessGame& game)
{
    EnterMainMenu(game);
    Game.Score = 1'000'000;
    Click(game, 400, 160);
    game.Type("corv");
    game.Frames(8);
    CheckOn(ScreenFlags.HighScoreScreen && NameEntry.NameEntryActive && NameEntry.TypedLength > 0,
            "high-score name entry");
}

// The table as a damaged score file leaves it: a name of a million letters
// and a score of a million digits among ordinary lines, and no record to
// insert, so that the record check runs over the table every frame as well.
void EnterDamagedTable(HeadlessGame& game)
{
    EnterMainMenu(game);
    const std::string lines[] = {
        "AL|1000", "BO|900", std::string(1 << 20, 'x') + "|800", "DI|700", "ED|" + std::string(1 << 20, '7'),
        "FA|500",  "GU|400", "HO|300",                             "IV|200", "JO|100",
    };
    std::string fileBytes;
    for (const std::string& line : lines)
        fileBytes += ScrambleLine(line) + "\r\n";
    LoadScoreTableFromText(fileBytes);
    Game.Score = 0;
    Click(game, 400, 160);
    CheckOn(ScreenFlags.HighScoreScreen && !NameEntry.RecordInserted && ScoreTable.ScoreLines.Count() == 10,
            "high-score screen with the damaged table");
}

// Play at level 1 with the snake moving left from the middle of the field;
// after 150 frames it is put back where it was 10 frames into the game, long
// before it reaches anything.
struct PlaySnapshot {
    SnakeState Snake;
    GameplayState Game;
    TransitionState Transition;
};
PlaySnapshot HeldPlay;

void EnterPlay(HeadlessGame& game)
{
    EnterMainMenu(game);
    game.Click(400, 90);
    game.Frame();
    game.Tap(KeyArrowLeft);
    game.Frames(10);
    CheckOn(ScreenFlags.PlayScreen && Snake.Started, "play screen with a moving snake");
    HeldPlay = PlaySnapshot{Snake, Game, Transition};
}

void HoldPlay(long frame)
{
    HoldMusic();
    if (frame % 150 == 0) {
        Snake = HeldPlay.Snake;
        Game = HeldPlay.Game;
        Transition = HeldPlay.Transition;
    }
}

// The message after the first level: its world and the next level's number.
void EnterTransition(HeadlessGame& game)
{
    EnterMainMenu(game);
    game.Click(400, 90);
    game.Frames(2);
    ScreenFlags.PlayScreen = false;
    ScreenFlags.TransitionScreen = true;
    Transition.NextLevelPending = true;
    Game.Level = 2;
    game.Frames(2);
    CheckOn(ScreenFlags.TransitionScreen, "transition");
}

void HoldTransition(long frame)
{
    HoldMusic();
    if (frame % 100 == 0)
        Transition.TransitionCounter = 20;
}

} // namespace

void EnterMainMenu(HeadlessGame& game)
{
    game.Press(KeySpace);
    game.Frame();
    game.Release(KeySpace);
    game.MoveMouse(400, 90);
    game.Frames(3);
    CheckOn(ScreenFlags.MainMenu, "main menu");
}

const BenchScreen BenchScreens[] = {
    {"intro", EnterIntro, HoldStill},
    {"main menu", EnterMainMenu, HoldStill},
    {"options", EnterOptions, HoldStill},
    {"help", EnterHelp, HoldStill},
    {"credits mid-scroll", EnterCredits, HoldCredits},
    {"more games", EnterMoreGames, HoldStill},
    {"high scores, name entry", EnterNameEntry, HoldStill},
    {"high scores, damaged table (1 MiB lines)", EnterDamagedTable, HoldStill},
    {"play, level 1, moving", EnterPlay, HoldPlay},
    {"transition", EnterTransition, HoldTransition},
};

const int BenchScreenCount = static_cast<int>(sizeof BenchScreens / sizeof BenchScreens[0]);
