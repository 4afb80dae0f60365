#pragma once

#include <vector>

#include "tools/game_data/canvas.h"

// The Corvanel snake as the intro, the panel and the playfield all show it:
// round green segments with a golden diamond on the back, and a head with
// two big eyes.

// One body segment of radius `r` centred on (cx, cy).
void PaintSnakeSegment(const Canvas& canvas, double cx, double cy, double r);

// A long body along a spine of points (tail first), each point with its
// radius: one smooth scaly tube with golden diamonds along its back.
struct SpinePoint {
    double x;
    double y;
    double r;
};
void PaintSnakeBody(const Canvas& canvas, const std::vector<SpinePoint>& spine);

// The head of radius `r`; `angle` is the direction it looks in (radians,
// 0 to the right, -pi/2 up). With `tongue` a forked red tongue shows.
void PaintSnakeHead(const Canvas& canvas, double cx, double cy, double r, double angle, bool tongue);
