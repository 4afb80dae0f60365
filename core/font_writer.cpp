// The game's own lettering: glyphs cut from images/font.bmp and stretched
// into character cells. Every text the game shows in its own font, large or
// small, goes through the four writers here.
#include "core/font_writer.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/assets.h"
#include "core/devices.h"
#include "core/settings.h"
#include "platform/conversions.h"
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

// Where a glyph at the cursor goes. Each edge is computed in floating point
// and truncated on its own, so fractional cursors (the status panel's row
// 2.25, the credits' scroll) land on the same pixels every time, and an edge
// above or left of the screen rounds toward 0.
Rect CellAtCursor(const CellForm& form)
{
    const double c = TextCursor.Column;
    const double r = TextCursor.Row;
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
            Screen->Back.StretchCopyCells(Assets.Font, sources_, count_, first_);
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
            font.Rendition(&source, 1, form.Width, form.Height);
    }
}

// Left to right; characters without a glyph take no cell.
void WriteForward(const std::string& text, const CellForm& form)
{
    MakeGlyphsReady(form);
    GlyphRow row;
    for (char character : AnsiUpperCase(text)) {
        const int k = GlyphIndex(character);
        if (k < 0)
            continue;
        const Rect cell = CellAtCursor(form);
        if (form.WholeLines)
            row.Add(k, cell);
        else
            Screen->Back.StretchCopy(Assets.Font, GlyphSource(k), cell);
        TextCursor.Column += 1;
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

} // namespace

void ForgetScaledGlyphs()
{
    ScaledGlyphs = {};
}

int GlyphIndex(char character)
{
    return GlyphIndices[static_cast<unsigned char>(character)];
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
void WriteTextRightAligned(std::string_view text)
{
    MakeGlyphsReady(LargeForm);
    const char* characters = text.data();
    for (size_t i = text.size(); i-- > 0;) {
        const int k = GlyphIndex(characters[i]);
        if (k < 0)
            continue;
        const Rect cell = CellAtCursor(LargeForm);
        if (cell.Right <= ScreenRect.Left) {
            // Every cell from here on lies left of the screen: a damaged
            // table's score of a million digits must not cost the frame the
            // clipping of every one of them. The cursor still moves past them.
            const int8_t* indices = GlyphIndices.data();
            size_t glyphs = 0;
            for (size_t j = 0; j <= i; ++j)
                glyphs += indices[static_cast<unsigned char>(characters[j])] >= 0;
            TextCursor.Column -= static_cast<double>(glyphs);
            return;
        }
        Screen->Back.StretchCopy(Assets.Font, GlyphSource(k), cell);
        TextCursor.Column -= 1;
    }
}

void WriteTextScrolled(const std::string& text, double offset)
{
    WriteForward(text, CellForm{LargeCellWidth, LargeCellHeight, offset, true});
}
