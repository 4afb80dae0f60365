#pragma once

#include <string>
#include <string_view>

#include "core/game_files.h"

// Where the next character goes, in character cells of the size drawn.
// Callers set both values before each text; the writers move the column only.
struct TextCursorPosition {
    double Column = 0.0;
    double Row = 0.0;
};

extern TextCursorPosition TextCursor;

// Glyph index of a character in FontAlphabet, or -1 when it has no glyph.
int GlyphIndex(char character);

// The writers draw only the part of a text that can reach the screen; the
// cursor still moves past the rest, glyph by glyph.

// Large text (14 x 21 cells), upper-cased, left to right.
void WriteText(std::string_view text);
// Small text (10 x 15 cells), upper-cased, left to right.
void WriteSmallText(std::string_view text);
// Large text ending at the cursor column, right to left, not upper-cased.
void WriteTextRightAligned(std::string_view text);
// Large text moved up by `offset` pixels, as the credits scroll.
void WriteTextScrolled(std::string_view text, double offset);

// The part of a text that WriteText at the cursor would draw: what lies
// right of the screen (or all of it, on a row off the screen) is left off.
// For a caller that draws a text of any length and does not read the cursor
// afterwards, which then never even passes over the rest.
std::string_view LargeTextOnScreen(std::string_view text);
// The same for WriteTextRightAligned: what lies left of the screen is left off.
std::string_view RightAlignedTextOnScreen(std::string_view text);

// Forgets which sizes of the font's glyphs are scaled already, for a
// start-up that loads the font again.
void ForgetScaledGlyphs();
// Whether the glyphs of a size of text are scaled already: each size is
// made ready before its first text.
bool GlyphsScaledAhead();
