// The snake: one pixel per frame, turns only on whole cells, dies on walls
// and on its own body, collects items, and clears the level when no good
// item is left. UpdateSnake also draws it, so the order of moving and
// drawing below is what the player sees. What follows a lost snake or a
// cleared level is the shell's (app/screen_flow.cpp): the snake only says
// so.
#include "game/snake.h"

#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "game/level_table.h"
#include "game/playfield.h"
#include "platform/key_codes.h"

SnakeState Snake;

namespace {

static_assert(SnakeCellSize % SnakeStep == 0, "a cell must be crossed in whole steps");

// The pixels the snake moves in frame `frame` (0 on) of its way across a
// cell taken in `frames` frames: one step a frame at the game's own pace,
// and in a quicker world a step more now and then, spread evenly, so that
// every cell is still crossed exactly.
int PixelsInFrame(int frame, int frames)
{
    return ((frame + 1) * SnakeCellSize / frames - frame * SnakeCellSize / frames) / SnakeStep * SnakeStep;
}

constexpr Rect HeadSprite{0, 0, GridCellSize, GridCellSize};
constexpr Rect BodySprite{GridCellSize, 0, 2 * GridCellSize, GridCellSize};

// Later keys overwrite earlier ones, so Space beats Down beats Up beats Right
// beats Left. Nothing stops a reverse into the body: that is the player's
// mistake to make. Returns whether any of the five keys is held.
bool ReadDirectionKeys()
{
    bool any = false;
    const struct {
        int key;
        int32_t direction;
    } keys[] = {
        {KeyArrowLeft, DirectionLeft},
        {KeyArrowRight, DirectionRight},
        {KeyArrowUp, DirectionUp},
        {KeyArrowDown, DirectionDown},
        {KeySpace, DirectionNone},
    };
    for (const auto& entry : keys) {
        if (KeyHeld(entry.key)) {
            Snake.RequestedDirection = entry.direction;
            any = true;
        }
    }
    return any;
}

// The newest arrow pressed since the poll before is kept for the next cell;
// of two pressed in one frame the later one in the order above wins, as it
// does for held keys.
void RememberPressedArrow()
{
    const struct {
        int key;
        int32_t direction;
    } arrows[] = {
        {KeyArrowLeft, DirectionLeft},
        {KeyArrowRight, DirectionRight},
        {KeyArrowUp, DirectionUp},
        {KeyArrowDown, DirectionDown},
    };
    for (const auto& arrow : arrows) {
        if (Input.KeyWentDown[arrow.key] && KeyHeld(arrow.key)) {
            Snake.TurnWaiting = true;
            Snake.WaitingDirection = arrow.direction;
        }
    }
}

// At a whole cell: the keys held there steer as they always have; with none
// held, the arrow tapped since the last cell does.
void ReadTurnAtCell()
{
    if (!ReadDirectionKeys() && Snake.TurnWaiting)
        Snake.RequestedDirection = Snake.WaitingDirection;
    Snake.TurnWaiting = false;
}

// The head moves in floating point, the body segments in whole pixels.
template <typename Coordinate>
void MoveOneStep(int32_t direction, Coordinate& x, Coordinate& y, int pixels)
{
    switch (direction) {
    case DirectionLeft: x -= pixels; break;
    case DirectionRight: x += pixels; break;
    case DirectionUp: y -= pixels; break;
    case DirectionDown: y += pixels; break;
    default: break;
    }
}

void DrawSprite(const Rect& sprite, int x, int y)
{
    DisplayDev->Back.Copy(Assets.SnakeSprites, x, y, sprite);
}

void DrawWaitingSnake()
{
    DrawSprite(HeadSprite, static_cast<int>(Snake.HeadX), static_cast<int>(Snake.HeadY));
    for (int i = 1; i < Snake.SnakeLength; ++i)
        DrawSprite(BodySprite, Snake.Segments[i].X, Snake.Segments[i].Y);
}

// Segment 1 sits right behind the head and overlaps it on every turn, so
// only segments from 2 on can kill.
bool HeadHitsBody(int headCell)
{
    bool hit = false;
    for (int i = 1; i < Snake.SnakeLength; ++i) {
        const SnakeSegment& segment = Snake.Segments[i];
        if (CellIndexAt(segment.X, segment.Y) == headCell && i > 1)
            hit = true;
    }
    return hit;
}

// Directions pass one segment back at every boundary, so a turn of the head
// reaches the tail at the same cell. The slot behind the tail takes one too,
// ready for the next growth.
void PassDirectionsBack()
{
    for (int k = Snake.SnakeLength; k >= 1; --k)
        Snake.Segments[k].Direction = Snake.Segments[k - 1].Direction;
    Snake.Segments[0].Direction = Snake.RequestedDirection;
}

void StepAndDraw(int framesPerCell)
{
    const int pixels = PixelsInFrame(Snake.SubStep, framesPerCell);
    MoveOneStep(Snake.RequestedDirection, Snake.HeadX, Snake.HeadY, pixels);
    SnakeSegment& head = Snake.Segments[0];
    head.X = static_cast<int32_t>(Snake.HeadX);
    head.Y = static_cast<int32_t>(Snake.HeadY);
    head.Direction = Snake.RequestedDirection;
    DrawSprite(HeadSprite, head.X, head.Y);
    for (int i = 1; i < Snake.SnakeLength; ++i) {
        SnakeSegment& segment = Snake.Segments[i];
        MoveOneStep(segment.Direction, segment.X, segment.Y, pixels);
        DrawSprite(BodySprite, segment.X, segment.Y);
    }
    ++Snake.SubStep;
}

// The new segment goes one cell behind the tail, on the path the tail came
// along. A tail standing still (after Space) has no such path; the new
// segment then starts on the tail itself and opens out as directions pass
// back.
void Grow()
{
    const SnakeSegment& tail = Snake.Segments[Snake.SnakeLength - 1];
    SnakeSegment grown{tail.X, tail.Y, tail.Direction};
    switch (tail.Direction) {
    case DirectionLeft: grown.X += SnakeCellSize; break;
    case DirectionRight: grown.X -= SnakeCellSize; break;
    case DirectionUp: grown.Y += SnakeCellSize; break;
    case DirectionDown: grown.Y -= SnakeCellSize; break;
    default: break;
    }
    Snake.Segments[Snake.SnakeLength] = grown;
    ++Snake.SnakeLength;
}

bool GoodItemsLeft()
{
    for (const GridCell& cell : Game.Playfield)
        if (cell.Code == GoodItem)
            return true;
    return false;
}

// Returns whether the snake took the last good item.
bool MoveSnake()
{
    const int h = CellIndexAt(Snake.HeadX, Snake.HeadY);
    GridCell& cell = Game.Playfield[h];

    if (cell.Code == OuterWall || cell.Code == InnerWall)
        Snake.DeathPending = true;
    if (HeadHitsBody(h))
        Snake.DeathPending = true;

    // A death does not end the frame: the fresh snake takes one step to the
    // left, so it waits one pixel off its start with its first boundary 19
    // steps away.
    if (Snake.DeathPending) {
        PlaySound(Assets.Boom);
        --Game.Lives;
        ResetSnake();
        AskForHandOver(HandOver::SnakeLost);
    }

    if (cell.Code == GoodItem) {
        PlaySound(Assets.CollectGood);
        Game.Score += Game.Level * 10;
        Snake.GrowPending = true;
        cell.Code = Empty;
    }
    // A bad item costs points only while the score is above zero, but then
    // the full amount: 10 at level 3 becomes -20.
    if (cell.Code == BadItem) {
        PlaySound(Assets.CollectBad);
        Snake.GrowPending = true;
        cell.Code = Empty;
        if (Game.Score > 0)
            Game.Score -= Game.Level * 10;
    }

    // The snake turns only on a whole cell, once every 20 frames in Flora
    // and a frame sooner in each world after; an arrow tapped and let go
    // between two cells is remembered until then.
    const int framesPerCell = FramesPerCell(Game.Level);
    if (Snake.SubStep >= framesPerCell) {
        Snake.SubStep = 0;
        ReadTurnAtCell();
        PassDirectionsBack();
    }

    if (Snake.SubStep < framesPerCell)
        StepAndDraw(framesPerCell);

    if (Snake.GrowPending) {
        Snake.GrowPending = false;
        Grow();
    }

    if (GoodItemsLeft())
        return false;
    AskForHandOver(HandOver::LevelCleared);
    return true;
}

// In Fire an ember may fall this frame, never under the snake.
void DropEmber()
{
    bool snakeCells[GridColumns * GridRows] = {};
    for (int i = 0; i < Snake.SnakeLength; ++i) {
        const int cell = CellIndexAt(Snake.Segments[i].X, Snake.Segments[i].Y);
        if (cell >= 0 && cell < GridColumns * GridRows)
            snakeCells[cell] = true;
    }
    FallEmber(CellIndexAt(Snake.HeadX, Snake.HeadY), snakeCells);
}

} // namespace

// Half-way goes right or down.
int CellIndexAt(double x, double y)
{
    const int column = static_cast<int>((x - PlayfieldOriginX + SnakeCellSize / 2) / SnakeCellSize);
    const int row = static_cast<int>((y - PlayfieldOriginY + SnakeCellSize / 2) / SnakeCellSize);
    return row * GridColumns + column;
}

void ResetSnake()
{
    Snake.DeathPending = false;
    Snake.Started = false;
    Snake.TurnWaiting = false;
    Snake.SnakeLength = 5;
    Snake.SubStep = 0;
    Snake.RequestedDirection = DirectionLeft;
    // Head on cell (13, 15), body to its right, all heading left.
    for (int i = 0; i < 5; ++i) {
        SnakeSegment& segment = Snake.Segments[i];
        segment.X = SnakeCellSize * (i - Snake.SnakeLength / 2 + 15);
        segment.Y = SnakeCellSize * 15;
        segment.Direction = Snake.RequestedDirection;
    }
    Snake.HeadX = Snake.Segments[0].X;
    Snake.HeadY = Snake.Segments[0].Y;
}

void DrawSnakeInPlace()
{
    DrawWaitingSnake();
}

bool UpdateSnake()
{
    // Presses made while the snake was already on its way wait for its next
    // cell; the key that starts it has done its work.
    if (Snake.Started)
        RememberPressedArrow();
    // The first key both starts the snake and, in the same frame, moves it.
    if (!Snake.Started) {
        if (ReadDirectionKeys())
            Snake.Started = true;
        DrawWaitingSnake();
    }

    const bool cleared = Snake.Started && MoveSnake();
    if (Snake.Started && !cleared && EmbersFall(Game.Level))
        DropEmber();

    // The fourth lost snake ends the game in the frame it dies.
    if (Game.Lives == -1)
        AskForHandOver(HandOver::LastSnakeLost);
    return cleared;
}
