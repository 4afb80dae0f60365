#pragma once

// Checks shared by the screen tests: reaching the menu, comparing the frame
// with a sheet's pixels, and drawing the text a screen should show by the
// font's own cell rules, so that a frame can be compared whole.

#include <string>

#include "platform/back_buffer.h"
#include "platform/rect.h"
#include "platform/sprite_sheet.h"
#include "tools/headless/headless_game.h"

namespace screen_checks {

// The centre of main-menu entry `entry`, well inside its hover box.
inline constexpr int MenuEntryX = 400;
inline int MenuEntryY(int entry) { return 70 * entry + 90; }

// Space on the intro, then one frame for its release: the menu is shown and
// KeyLatch is off again.
void OpenMenu(HeadlessGame& game);

// Opens menu entry `entry` with a click in the middle of it.
void ClickMenuEntry(HeadlessGame& game, int entry);

// Pixels of `source` in `sheet` that do not show at (x, y) in `frame`. The
// black of a keyed sheet is transparent and not compared; pixels inside
// `skip` (the pointer sprite) are not compared either.
int Mismatches(const BackBuffer& frame, const SpriteSheet& sheet, Rect source, int x, int y,
               Rect skip = Rect{});

// Pixels that differ between two frames.
int Differences(const BackBuffer& a, const BackBuffer& b);

// The menu background, as every text screen draws it first.
void DrawBackground(BackBuffer& target);

// Large bitmap text as the screens should show it: each character of the
// upper-cased text that the font has is stretched from its glyph into the
// cell at (column, row), moved up by `offset` pixels; others take no cell.
void DrawExpectedText(BackBuffer& target, const std::string& text, double column, double row,
                      double offset = 0.0);

// The pointer sprite's box when the pointer is at (x, y).
inline Rect PointerBox(int x, int y) { return Rect{x, y, x + 30, y + 30}; }

} // namespace screen_checks
