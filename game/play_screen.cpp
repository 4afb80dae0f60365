// The play screen: the start of a game, and each frame of play with what it
// shows besides the snake: the world's background, the status panel's
// frame, the wall and item tiles, and the panel's figures.
#include "game/play_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/conversions.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "game/level_table.h"
#include "game/pause.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "platform/key_codes.h"

PlayState Play;

namespace {

// The world backgrounds, each read from disk the first time its world is
// played, so that a frame of play touches no file. A picture that cannot be
// read leaves the one shown before (or black) on screen, as a failed load
// into a single sheet would. The doubled picture itself is kept by the sheet
// (a prescaled picture), so a frame of play copies it without scaling.
struct BackgroundCache {
    SpriteSheet Worlds[WorldCount];
    bool Tried[WorldCount] = {};
    const SpriteSheet* Shown = nullptr;
};

BackgroundCache Backgrounds;

const SpriteSheet* WorldBackground(int world)
{
    if (world < 0 || world >= WorldCount)
        return Backgrounds.Shown;
    if (!Backgrounds.Tried[world]) {
        Backgrounds.Tried[world] = true;
        Backgrounds.Worlds[world].LoadPicture(WorldBackgroundFiles[world].Path);
    }
    if (!Backgrounds.Worlds[world].Empty())
        Backgrounds.Shown = &Backgrounds.Worlds[world];
    return Backgrounds.Shown;
}

// The gold line of the box round the panel's figures, on the right.
constexpr int LivesBoxRight = 782;

void CopyWhole(const SpriteSheet& sheet, int x, int y)
{
    DisplayDev->Back.Copy(sheet, x, y, Rect{0, 0, sheet.Width(), sheet.Height()});
}

void WriteSmallTextAt(double column, double row, const std::string& text)
{
    TextCursor.Column = column;
    TextCursor.Row = row;
    WriteSmallText(text);
}

} // namespace

void ForgetWorldBackgrounds()
{
    Backgrounds = {};
}

void DrawPlayBackground()
{
    // The background is a quarter-size picture shown doubled.
    const SpriteSheet* background = WorldBackground((Game.Level - 1) / 10);
    if (background != nullptr)
        DisplayDev->Back.StretchCopy(*background, Rect{0, 0, ScreenWidth / 2, ScreenHeight / 2},
                                 Rect{0, 0, ScreenWidth, ScreenHeight});

    // The status panel from x 605; the five pixels between it and the field
    // show the background.
    CopyWhole(Assets.StatsBackground, 605, 0);
    CopyWhole(Assets.Side, 605, 0);
    CopyWhole(Assets.Side, 790, 0);
    CopyWhole(Assets.Top, 605, 0);
    CopyWhole(Assets.Top, 605, 590);
}

void DrawPlayfield()
{
    // One row of tiles per world: wall, inner wall, good item, bad item.
    const int tileTop = (Game.Level - 1) / 10 * GridCellSize;
    const int tileBottom = (Game.Level + 9) / 10 * GridCellSize;
    for (const GridCell& cell : Game.Playfield) {
        const int k = cell.Code;
        if (k < OuterWall || k > BadItem)
            continue;
        DisplayDev->Back.Copy(Assets.Items, cell.X, cell.Y,
                          Rect{(k - 1) * GridCellSize, tileTop, k * GridCellSize, tileBottom});
    }
}

void DrawHud(int level)
{
    // The last good item of the last world's last level shows a level past
    // it: the panel keeps that world's name.
    WriteSmallTextAt(63, 2, "SCORES:  " + IntToStr(Game.Score));
    WriteSmallTextAt(63, 4, "WORLD:  " + WorldNames[WorldIndex(level)]);
    WriteSmallTextAt(63, 5, "LEVEL:  " + IntToStr(level));
    WriteSmallTextAt(63, 7, "LIVES:  ");
    // A campaign game started past level 1 is practice, and enters no
    // table: the panel says so all the way.
    if (Campaign.Playing && !Campaign.Ranked)
        WriteSmallTextAt(63, 9, "PRACTICE");

    // One head per life, on the row of the lives label, from x 703; four
    // heads (a campaign's most) start a pixel sooner, so that the last one
    // ends inside the gold line of the panel's box at x 782.
    const int headsLeft = std::min(SmallCellWidth * 70 + 3, LivesBoxRight - Game.Lives * SnakeCellSize);
    for (int i = 0; i < Game.Lives; ++i) {
        const int x = headsLeft + i * SnakeCellSize;
        const int y = static_cast<int>(SmallCellHeight * 7);
        DisplayDev->Back.Copy(Assets.SnakeSprites, x, y, Rect{0, 0, SnakeCellSize, SnakeCellSize});
    }
}

namespace {

// Fire's first level says what is new there while the snake waits for its
// first key, over a dimmed band of the field so that the tiles under it do
// not hide a letter.
void DrawEmberNotice()
{
    constexpr const char* lines[] = {"FIRE: EMBERS FALL AS YOU GO", "EACH ONE A NEW BAD ITEM"};
    constexpr int firstRow = 4;
    DisplayDev->Back.Dim({0, firstRow * LargeCellHeight - 6, GridColumns * GridCellSize,
                          (firstRow + 2) * LargeCellHeight + 6});
    for (int line = 0; line < 2; ++line) {
        const int width = static_cast<int>(std::char_traits<char>::length(lines[line])) * LargeCellWidth;
        TextCursor.Column = static_cast<double>(GridColumns * GridCellSize / 2 - width / 2) / LargeCellWidth;
        TextCursor.Row = firstRow + line;
        WriteText(lines[line]);
    }
}

} // namespace

void StartNewGame()
{
    Game.Lives = NewGameLives;
    Campaign.Playing = CampaignChosen();
    Game.Level = Campaign.Playing ? Campaign.StartLevel : 1;
    Campaign.Ranked = Game.Level == 1;
    Game.Score = 0;
    ResetSnake();
    BuildPlayfield();
}

void PlayStep()
{
    // The field is drawn before the snake moves, so an item collected in
    // this frame still shows under the head. A paused snake is drawn where
    // it stands, as the last frame of play showed it.
    const bool paused = Pause.Paused;
    DrawPlayBackground();
    DrawPlayfield();
    bool cleared = false;
    if (paused)
        DrawSnakeInPlace();
    else
        cleared = UpdateSnake();
    // The frame that clears a level shows the level that follows on the
    // panel already; the shell raises Level itself as this step returns.
    DrawHud(cleared ? Game.Level + 1 : Game.Level);
    if (EmbersFall(Game.Level) && Game.Level % LevelsPerWorld == 1 && !Snake.Started && !paused)
        DrawEmberNotice();
    if (paused) {
        // The field is dimmed under the word, so that a standing snake is
        // not taken for a moving one at a glance; the panel stays lit.
        DisplayDev->Back.Dim({0, 0, GridColumns * GridCellSize, ScreenHeight});
        DrawPausedMessage(GridColumns * GridCellSize / 2, PausedMessageRow);
    }

    // Escape abandons the game for the high-score table, which judges the
    // score as it stands. A paused game is abandoned the same way.
    if (KeyHeld(KeyEscape))
        AskForHandOver(HandOver::GameGivenUp);

    // The count of play frames stands still in the pause too.
    if (paused)
        return;
    if (Play.PlayFrameCounter > MouseLatchFrames) {
        Input.MouseLatch = false;
        Play.PlayFrameCounter = 0;
    }
    ++Play.PlayFrameCounter;
}
