#include <cmath>

#include "tools/game_data/canvas.h"
#include "tools/game_data/item_art.h"
#include "tools/game_data/pictures.h"
#include "tools/game_data/snake_art.h"

namespace {
constexpr int Tile = 20;
}

// Head at x 0..19, body segment at x 20..39. The game never turns the
// sprites, so the head looks straight ahead (up) from whichever way it goes.
Raster DrawSnakeSheet()
{
    Canvas canvas(2 * Tile, Tile);
    PaintSnakeHead(canvas, Tile / 2.0, Tile / 2.0, 10.0, -M_PI / 2, false);
    PaintSnakeSegment(canvas, Tile * 1.5, Tile / 2.0, 9.9);
    return canvas.ToRaster(70);
}

// One row per world; in each row the outer wall, the inner wall, the good
// item and the bad item.
Raster DrawItemSheet()
{
    Canvas canvas(4 * Tile, WorldCount * Tile);
    for (int world = 0; world < WorldCount; ++world) {
        const double y = world * Tile;
        PaintOuterWall(canvas, world, 0, y, Tile);
        PaintInnerWall(canvas, world, Tile, y, Tile);
        PaintGoodItem(canvas, world, 2.5 * Tile, y + Tile / 2.0, Tile);
        PaintBadItem(canvas, world, 3.5 * Tile, y + Tile / 2.0, Tile);
    }
    return canvas.ToRaster(70);
}
