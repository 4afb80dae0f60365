#pragma once

#include <string>

#include "tools/game_data/raster.h"

// Every picture of the game, drawn from scratch. Each function returns the
// finished sheet in the layout the game cuts it up by.

// The bitmap font: the glyphs of FontAlphabet (core/game_files.h) in 20 x 30 cells.
Raster DrawFontSheet();

Raster DrawIntroPicture();
Raster DrawMenuSheet();
Raster DrawOptionsSheet();
Raster DrawCursor();
Raster DrawMenuBackdrop();

Raster DrawStatusPanel();
Raster DrawPanelSide();
Raster DrawPanelTop();

Raster DrawSnakeSheet();
Raster DrawItemSheet();
// World 0 to 4: Flora, Water, Metal, Stone, Fire.
Raster DrawWorldBackground(int world);

Raster DrawThumbnailSheet();
