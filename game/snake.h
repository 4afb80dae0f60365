#pragma once

#include <cstdint>

#include "core/constants.h"

enum Direction : int32_t {
    DirectionNone = 0,
    DirectionLeft = 1,
    DirectionRight = 2,
    DirectionUp = 3,
    DirectionDown = 4,
};

struct SnakeSegment {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Direction = DirectionNone;
};

struct SnakeState {
    SnakeSegment Segments[SnakeCapacity];
    int32_t SnakeLength = 0;
    double HeadX = 0.0;
    double HeadY = 0.0;
    int32_t RequestedDirection = DirectionLeft;
    int32_t SubStep = 0;
    bool Started = false;
    bool DeathPending = false;
    bool GrowPending = false;
    // An arrow pressed since the last cell, taken at the next cell as if it
    // were still held there: a quick tap between two cells is not lost.
    bool TurnWaiting = false;
    int32_t WaitingDirection = DirectionNone;
};

extern SnakeState Snake;

// The playfield cell (row * GridColumns + column) whose top-left corner is
// nearest to the pixel (x, y): the cell the head is on for walls, items and
// the body.
int CellIndexAt(double x, double y);

// Places a new snake in the middle of the field, waiting for a key.
void ResetSnake();

// One frame of the snake: wait or move, collect, die, grow, clear the
// level; draws the snake. A lost snake, the last one lost and the level
// cleared are asked of the shell as hand-overs (SnakeLost, LastSnakeLost,
// LevelCleared), in the order they happen. Returns whether the level was
// cleared: the status panel of this frame already shows the next level.
bool UpdateSnake();

// Draws the snake where it stands, without moving it (a paused game).
void DrawSnakeInPlace();
