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

// Large text (14 x 21 cells), upper-cased, left to right.
void WriteText(const std::string& text);
// Small text (10 x 15 cells), upper-cased, left to right.
void WriteSmallText(const std::string& text);
// Large text ending at the cursor column, right to left, not upper-cased.
void WriteTextRightAligned(std::string_view text);
// Large text moved up by `offset` pixels, as the credits scroll.
void WriteTextScrolled(const std::string& text, double offset);

// Forgets which sizes of the font's glyphs are scaled already, for a
// start-up that loads the font again.
void ForgetScaledGlyphs();
