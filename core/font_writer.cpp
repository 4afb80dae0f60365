// The game's own lettering: glyphs cut from images/font.bmp and stretched
// into character cells. Every text the game shows in its own font, large or
// small, goes through the four writers here.
#include "core/font_writer.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/conversions.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "platform/sprite_sheet.h"

TextCursorPosition TextCursor;

namespace {

// The cell size and vertical shift of one form of the writer, and whether
// its texts are kept scaled as whole lines. The large texts are the titles,
// tables, help and credits, drawn unchanged frame after frame; the small
// ones are the figures of the status panel, which change as the game goes
// and are drawn glyph by glyph, so that a new score costs nothing to keep.
struct CellForm {
    int Width;
    int Height;
    double Offset; // pixels the text is moved up (the credits scroll)
    bool WholeLines;
};

constexpr CellForm LargeForm{LargeCellWidth, LargeCellHeight, 0.0, true};
constexpr CellForm SmallForm{SmallCellWidth, SmallCellHeight, 0.0, false};

// The cell of glyph k in the font sheet: its lower-right 19 x 29 pixels.
Rect GlyphSource(int k)
{
    return Rect{GlyphWidth * k + 1, 1, GlyphWidth * (k + 1), GlyphHeight};
}

// Where a glyph at (column, row) goes. Each edge is computed in floating
// point and truncated on its own, so fractional cursors (the status panel's
// row 2.25, the credits' scroll) land on the same pixels every time, and an
// edge above or left of the screen rounds toward 0.
Rect CellAt(const CellForm& form, double c, double r)
{
    const double w = form.Width;
    const double h = form.Height;
    const double m = TextMargin;
    return Rect{
        static_cast<int>(w * c + m),
        static_cast<int>(h * r + m - form.Offset),
        static_cast<int>((c + 1) * w + m),
        static_cast<int>((r + 1) * h + m - form.Offset),
    };
}

Rect CellAtCursor(const CellForm& form)
{
    return CellAt(form, TextCursor.Column, TextCursor.Row);
}

// A text's cells all share one row: when one lies above or below the screen,
// so do all of them.
bool RowOffScreen(const Rect& cell)
{
    return cell.Top >= ScreenRect.Bottom || cell.Bottom <= ScreenRect.Top;
}

// The glyphs of a text gathered into rows of touching cells of one size,
// each row drawn in one go: on the screen, a row of cells that do not
// overlap shows just what its glyphs drawn one by one would show, and the
// back buffer keeps whole lines of text ready-scaled.
class GlyphRow {
public:
    ~GlyphRow() { Flush(); }

    void Add(int k, const Rect& cell)
    {
        if (count_ > 0 && (count_ == Capacity || cell.Left != last_.Right || cell.Top != last_.Top ||
                           cell.Bottom != last_.Bottom || cell.Width() != first_.Width()))
            Flush();
        if (count_ == 0)
            first_ = cell;
        sources_[count_++] = GlyphSource(k);
        last_ = cell;
    }

    void Flush()
    {
        if (count_ > 0)
            DisplayDev->Back.StretchCopyCells(Assets.Font, sources_, count_, first_);
        count_ = 0;
    }

private:
    static constexpr int Capacity = 64;
    Rect sources_[Capacity];
    int count_ = 0;
    Rect first_;
    Rect last_;
};

// The cell sizes whose glyphs are all scaled: the large and the small. Every
// glyph of the font is scaled to a size the first time a text of that size
// is written, so that a glyph first met later in the game (the first 7 of a
// score) then costs no more than any other.
struct ScaledGlyphSizes {
    struct Size {
        int Width = 0;
        int Height = 0;
    };
    Size Sizes[2];
};

ScaledGlyphSizes ScaledGlyphs;

void MakeGlyphsReady(const CellForm& form)
{
    for (const auto& size : ScaledGlyphs.Sizes) {
        if (size.Width == form.Width && size.Height == form.Height)
            return;
    }
    ScaledGlyphs.Sizes[form.Width == SmallCellWidth ? 1 : 0] = {form.Width, form.Height};
    const SpriteSheet& font = Assets.Font;
    const int glyphs = static_cast<int>(std::char_traits<char>::length(FontAlphabet));
    for (int k = 0; k < glyphs; ++k) {
        const Rect source = GlyphSource(k);
        if (source.Right <= font.Width() && source.Bottom <= font.Height())
            font.Prescaled(&source, 1, form.Width, form.Height);
    }
}

// Glyph indices by character code.
constexpr std::array<int8_t, 256> GlyphIndices = [] {
    std::array<int8_t, 256> indices{};
    indices.fill(-1);
    for (int k = 0; FontAlphabet[k] != 0; ++k)
        indices[static_cast<unsigned char>(FontAlphabet[k])] = static_cast<int8_t>(k);
    return indices;
}();

// Glyph indices by character code for the writers that upper-case: the glyph
// of the character's capital.
const std::array<int8_t, 256>& UpperCaseGlyphIndices()
{
    static const std::array<int8_t, 256> indices = [] {
        std::array<int8_t, 256> upper{};
        for (int c = 0; c < 256; ++c)
            upper[static_cast<size_t>(c)] =
                GlyphIndices[static_cast<unsigned char>(AnsiUpperCase(std::string(1, static_cast<char>(c)))[0])];
        return upper;
    }();
    return indices;
}

size_t CountGlyphs(std::string_view text, const std::array<int8_t, 256>& indices)
{
    size_t glyphs = 0;
    for (char character : text)
        glyphs += indices[static_cast<unsigned char>(character)] >= 0;
    return glyphs;
}

// Left to right, upper-cased; characters without a glyph take no cell.
void WriteForward(std::string_view text, const CellForm& form)
{
    MakeGlyphsReady(form);
    const std::array<int8_t, 256>& indices = UpperCaseGlyphIndices();
    GlyphRow row;
    for (size_t i = 0; i < text.size(); ++i) {
        const int k = indices[static_cast<unsigned char>(text[i])];
        if (k < 0)
            continue;
        const Rect cell = CellAtCursor(form);
        if (cell.Left >= ScreenRect.Right || RowOffScreen(cell)) {
            // This cell and every one after it lie off the screen: a help or
            // credits line of a million characters must not cost the frame
            // the clipping of every one of them. The cursor still moves past
            // them.
            TextCursor.Column += static_cast<double>(CountGlyphs(text.substr(i), indices));
            return;
        }
        if (form.WholeLines)
            row.Add(k, cell);
        else
            DisplayDev->Back.StretchCopy(Assets.Font, GlyphSource(k), cell);
        TextCursor.Column += 1;
    }
}

} // namespace

void ForgetScaledGlyphs()
{
    ScaledGlyphs = {};
}

bool GlyphsScaledAhead()
{
    for (const auto& size : ScaledGlyphs.Sizes) {
        if (size.Width != 0)
            return true;
    }
    return false;
}

int GlyphIndex(char character)
{
    return GlyphIndices[static_cast<unsigned char>(character)];
}

void WriteText(std::string_view text)
{
    WriteForward(text, LargeForm);
}

void WriteSmallText(std::string_view text)
{
    WriteForward(text, SmallForm);
}

// The score column of the high-score table ends at the cursor. The scores
// are digits, so the text is taken as it is: a lower-case letter has no
// glyph here and is skipped.
void WriteTextRightAligned(std::string_view text)
{
    MakeGlyphsReady(LargeForm);
    for (size_t i = text.size(); i-- > 0;) {
        const int k = GlyphIndex(text[i]);
        if (k < 0)
            continue;
        const Rect cell = CellAtCursor(LargeForm);
        if (cell.Right <= ScreenRect.Left || RowOffScreen(cell)) {
            // Every cell from here on lies off the screen: a damaged table's
            // score of a million digits must not cost the frame the clipping
            // of every one of them. The cursor still moves past them.
            TextCursor.Column -= static_cast<double>(CountGlyphs(text.substr(0, i + 1), GlyphIndices));
            return;
        }
        DisplayDev->Back.StretchCopy(Assets.Font, GlyphSource(k), cell);
        TextCursor.Column -= 1;
    }
}

void WriteTextScrolled(std::string_view text, double offset)
{
    WriteForward(text, CellForm{LargeCellWidth, LargeCellHeight, offset, true});
}

std::string_view LargeTextOnScreen(std::string_view text)
{
    const std::array<int8_t, 256>& indices = UpperCaseGlyphIndices();
    double column = TextCursor.Column;
    for (size_t i = 0; i < text.size(); ++i) {
        if (indices[static_cast<unsigned char>(text[i])] < 0)
            continue;
        const Rect cell = CellAt(LargeForm, column, TextCursor.Row);
        if (cell.Left >= ScreenRect.Right || RowOffScreen(cell))
            return text.substr(0, i);
        column += 1;
    }
    return text;
}

std::string_view RightAlignedTextOnScreen(std::string_view text)
{
    double column = TextCursor.Column;
    for (size_t i = text.size(); i-- > 0;) {
        if (GlyphIndex(text[i]) < 0)
            continue;
        const Rect cell = CellAt(LargeForm, column, TextCursor.Row);
        if (cell.Right <= ScreenRect.Left || RowOffScreen(cell))
            return text.substr(i + 1);
        column -= 1;
    }
    return text;
}
