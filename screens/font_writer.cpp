// The game's own lettering: glyphs cut from images/font.bmp and stretched
// into character cells. Every text the game shows in its own font, large or
// small, goes through the four writers here.
#include "screens/font_writer.h"

#include <string_view>

#include "app/assets.h"
#include "app/devices.h"
#include "app/settings.h"
#include "platform/conversions.h"

namespace {

// The cell size and vertical shift of one form of the writer.
struct CellForm {
    int Width;
    int Height;
    double Offset; // pixels the text is moved up (the credits scroll)
};

constexpr CellForm LargeForm{LargeCellWidth, LargeCellHeight, 0.0};
constexpr CellForm SmallForm{SmallCellWidth, SmallCellHeight, 0.0};

// Draws glyph k at the cursor. Each edge is computed in floating point and
// truncated on its own, so fractional cursors (the status panel's row 2.25,
// the credits' scroll) land on the same pixels every time, and an edge above
// or left of the screen rounds toward 0.
void DrawGlyph(int k, const CellForm& form)
{
    const Rect source{GlyphWidth * k + 1, 1, GlyphWidth * (k + 1), GlyphHeight};
    const double c = TextCursor.Column;
    const double r = TextCursor.Row;
    const double w = form.Width;
    const double h = form.Height;
    const double m = TextMargin;
    const Rect destination{
        static_cast<int>(w * c + m),
        static_cast<int>(h * r + m - form.Offset),
        static_cast<int>((c + 1) * w + m),
        static_cast<int>((r + 1) * h + m - form.Offset),
    };
    Screen->Back.StretchCopy(Assets.Font, source, destination);
}

// Left to right; characters without a glyph take no cell.
void WriteForward(const std::string& text, const CellForm& form)
{
    for (char character : AnsiUpperCase(text)) {
        const int k = GlyphIndex(character);
        if (k < 0)
            continue;
        DrawGlyph(k, form);
        TextCursor.Column += 1;
    }
}

} // namespace

int GlyphIndex(char character)
{
    const std::string_view alphabet(FontAlphabet);
    const size_t position = alphabet.find(character);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

void WriteText(const std::string& text)
{
    WriteForward(text, LargeForm);
}

void WriteSmallText(const std::string& text)
{
    WriteForward(text, SmallForm);
}

// The score column of the high-score table ends at the cursor. The scores
// are digits, so the text is taken as it is: a lower-case letter has no
// glyph here and is skipped.
void WriteTextRightAligned(const std::string& text)
{
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const int k = GlyphIndex(*it);
        if (k < 0)
            continue;
        DrawGlyph(k, LargeForm);
        TextCursor.Column -= 1;
    }
}

void WriteTextScrolled(const std::string& text, double offset)
{
    WriteForward(text, CellForm{LargeCellWidth, LargeCellHeight, offset});
}
