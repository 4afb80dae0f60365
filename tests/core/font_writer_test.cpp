// The four bitmap-font writers, drawn with a font sheet whose glyphs have
// colours of their own, so that every cell can be read back exactly.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/conversions.h"
#include "core/assets.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "game/test_sheets.h"
#include "platform/display.h"

using namespace test_sheets;

namespace {

constexpr uint16_t Background = 0x001F;

struct Glyph {
    int k;
    Rect cell;
};

class FontWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = Display::OpenHeadless();
        previousDisplay_ = DisplayDev;
        DisplayDev = display_.get();
        previousFont_ = std::move(Assets.Font);
        Assets.Font = FontSheet();
        DisplayDev->Back.Fill(Background);
        TextCursor = {};
    }

    void TearDown() override
    {
        Assets.Font = std::move(previousFont_);
        DisplayDev = previousDisplay_;
    }

    // Every expected glyph fills its cell, nothing else on the screen changed,
    // and no pixel of a glyph cell's unused first row or column shows.
    void ExpectOnly(const std::vector<Glyph>& glyphs)
    {
        const BackBuffer& frame = DisplayDev->Back;
        for (const Glyph& glyph : glyphs)
            EXPECT_EQ(GlyphMismatches(frame, glyph.cell, glyph.k), 0)
                << "glyph " << glyph.k << " at (" << glyph.cell.Left << ", " << glyph.cell.Top << ")";
        int stray = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                bool inside = false;
                for (const Glyph& glyph : glyphs)
                    inside = inside || (x >= glyph.cell.Left && x < glyph.cell.Right && y >= glyph.cell.Top &&
                                        y < glyph.cell.Bottom);
                if (!inside && frame.Pixel(x, y) != Background)
                    ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels drawn outside the expected cells";
    }

    std::unique_ptr<Display> display_;
    Display* previousDisplay_ = nullptr;
    SpriteSheet previousFont_;
};

int Differences(const BackBuffer& a, const BackBuffer& b)
{
    int differences = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            differences += a.Pixel(x, y) != b.Pixel(x, y);
    return differences;
}

TEST(GlyphIndexTest, FollowsTheAlphabetAndRejectsTheRest)
{
    const struct {
        char character;
        int k;
    } cases[] = {{'A', 0}, {'Z', 25}, {'0', 26}, {'9', 35}, {':', 36}, {'-', 37}, {'.', 38}, {',', 39},
                 {'%', 40}, {'$', 41}, {'!', 42}, {' ', 43}, {'a', -1}, {'?', -1}, {'\0', -1}, {'\xC9', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GlyphIndex(c.character), c.k) << "character code " << static_cast<int>(c.character);
}

TEST_F(FontWriterTest, LargeTextWorkedExample)
{
    TextCursor = {22, 6};
    WriteText("Go!");
    ExpectOnly({{6, {309, 127, 323, 148}}, {14, {323, 127, 337, 148}}, {42, {337, 127, 351, 148}}});
    EXPECT_DOUBLE_EQ(TextCursor.Column, 25);
    EXPECT_DOUBLE_EQ(TextCursor.Row, 6);
}

TEST_F(FontWriterTest, SmallTextTruncatesAfterScaling)
{
    // Row 2.25 gives top = trunc(15 * 2.25 + 1) = trunc(34.75) = 34.
    TextCursor = {62, 2.25};
    WriteSmallText("7");
    ExpectOnly({{33, {621, 34, 631, 49}}});
    EXPECT_DOUBLE_EQ(TextCursor.Column, 63);
    EXPECT_DOUBLE_EQ(TextCursor.Row, 2.25);
}

// Which cells each writer fills and where it leaves the cursor.
struct WriterCase {
    const char* name;
    std::function<void()> write;
    double startColumn;
    std::vector<std::pair<int, double>> glyphColumns; // glyph k at column
    double endColumn;
};

TEST_F(FontWriterTest, CellsAndCursorOfEachWriter)
{
    const double row = 4;
    const WriterCase cases[] = {
        {"empty text", [] { WriteText(""); }, 5, {}, 5},
        {"skipped character takes no cell", [] { WriteText("A?B"); }, 5, {{0, 5}, {1, 6}}, 7},
        {"lower case drawn as capitals", [] { WriteText("zy"); }, 5, {{25, 5}, {24, 6}}, 7},
        {"space is a glyph", [] { WriteText("A B"); }, 5, {{0, 5}, {43, 6}, {1, 7}}, 8},
        {"right-aligned score", [] { WriteTextRightAligned("120"); }, 37, {{26, 37}, {28, 36}, {27, 35}}, 34},
        {"right-aligned keeps lower case out", [] { WriteTextRightAligned("1a2"); }, 37, {{28, 37}, {27, 36}}, 35},
        // Column -1 ends on pixel 1, so one column of its glyph still shows.
        {"right-aligned past the left edge",
         [] { WriteTextRightAligned(std::string(1 << 20, '1') + "x90"); }, 1, {{26, 1}, {35, 0}, {27, -1}}, 1 - (1 << 20) - 2},
        {"past the right edge", [] { WriteText("A?B"); }, 58, {}, 60},
        {"scrolled by nothing", [] { WriteTextScrolled("ok", 0.0); }, 5, {{14, 5}, {10, 6}}, 7},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayDev->Back.Fill(Background);
        TextCursor = {c.startColumn, row};
        c.write();
        std::vector<Glyph> expected;
        for (const auto& [k, column] : c.glyphColumns)
            expected.push_back({k, GlyphCell(column, row, LargeCellWidth, LargeCellHeight)});
        ExpectOnly(expected);
        EXPECT_DOUBLE_EQ(TextCursor.Column, c.endColumn);
        EXPECT_DOUBLE_EQ(TextCursor.Row, row);
    }
}

// The writers without their bound: every glyph of the text stretched on its
// own into its cell and clipped by the back buffer. Returns the column the
// cursor ends on.
double DrawEveryGlyph(BackBuffer& target, const std::string& text, double column, double row, int cellWidth,
                      int cellHeight, double offset, bool rightAligned)
{
    const int step = rightAligned ? -1 : 1;
    const std::string drawn = rightAligned ? std::string(text.rbegin(), text.rend()) : AnsiUpperCase(text);
    for (char character : drawn) {
        const int k = GlyphIndex(character);
        if (k < 0)
            continue;
        const Rect source{GlyphWidth * k + 1, 1, GlyphWidth * (k + 1), GlyphHeight};
        target.StretchCopy(Assets.Font, source, GlyphCell(column, row, cellWidth, cellHeight, offset));
        column += step;
    }
    return column;
}

enum class Writer { Large, Small, Scrolled, RightAligned };

struct LongLineCase {
    const char* name;
    Writer writer;
    double column;
    double row;
    double offset; // the scrolled writer's
    std::string text;
};

// Glyphs, lower case and characters without a glyph mixed, long enough that
// almost all of it lies off the screen.
std::string LongLine(const std::string& pattern)
{
    std::string line;
    while (line.size() < (1u << 16))
        line += pattern;
    return line;
}

// A line of any length shows just what drawing every glyph of it shows, and
// the cursor ends where every glyph would have moved it; the part a caller
// keeps with LargeTextOnScreen or RightAlignedTextOnScreen shows the same
// pixels, and is no longer than the screen is wide.
TEST_F(FontWriterTest, LongLinesShowWhatEveryGlyphShows)
{
    const std::string mixed = LongLine("Ab?c 9:x\xE9-");
    const LongLineCase cases[] = {
        {"large past the right edge", Writer::Large, 40, 4, 0, mixed},
        {"large from a fractional column", Writer::Large, 3.5, 27.5, 0, mixed},
        {"large on a row below the screen", Writer::Large, 2, 40, 0, mixed},
        {"large on a row above the screen", Writer::Large, 2, -3, 0, mixed},
        {"small past the right edge", Writer::Small, 70, 2.25, 0, mixed},
        {"scrolled across the top", Writer::Scrolled, 2, 0, 15, mixed},
        {"scrolled above the screen", Writer::Scrolled, 2, 1, 1000, mixed},
        {"right-aligned past the left edge", Writer::RightAligned, 37, 9, 0, mixed},
        {"right-aligned from a fractional column", Writer::RightAligned, 12.5, 3, 0, LongLine("70?1a")},
        {"right-aligned on a row below the screen", Writer::RightAligned, 37, 29, 0, mixed},
    };
    auto display = Display::OpenHeadless();
    BackBuffer& expected = display->Back;
    for (const LongLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool small = c.writer == Writer::Small;
        expected.Fill(Background);
        const double endColumn =
            DrawEveryGlyph(expected, c.text, c.column, c.row, small ? SmallCellWidth : LargeCellWidth,
                           small ? SmallCellHeight : LargeCellHeight, c.offset, c.writer == Writer::RightAligned);

        DisplayDev->Back.Fill(Background);
        TextCursor = {c.column, c.row};
        switch (c.writer) {
        case Writer::Large: WriteText(c.text); break;
        case Writer::Small: WriteSmallText(c.text); break;
        case Writer::Scrolled: WriteTextScrolled(c.text, c.offset); break;
        case Writer::RightAligned: WriteTextRightAligned(c.text); break;
        }
        EXPECT_EQ(Differences(DisplayDev->Back, expected), 0);
        EXPECT_DOUBLE_EQ(TextCursor.Column, endColumn);
        EXPECT_DOUBLE_EQ(TextCursor.Row, c.row);

        if (c.writer != Writer::Large && c.writer != Writer::RightAligned)
            continue;
        DisplayDev->Back.Fill(Background);
        TextCursor = {c.column, c.row};
        const std::string_view kept =
            c.writer == Writer::Large ? LargeTextOnScreen(c.text) : RightAlignedTextOnScreen(c.text);
        EXPECT_LE(kept.size(), 120u);
        if (c.writer == Writer::Large) {
            EXPECT_EQ(kept, std::string_view(c.text).substr(0, kept.size()));
            WriteText(kept);
        } else {
            EXPECT_EQ(kept, std::string_view(c.text).substr(c.text.size() - kept.size()));
            WriteTextRightAligned(kept);
        }
        EXPECT_EQ(Differences(DisplayDev->Back, expected), 0) << "the part kept for the screen";
    }
}

TEST_F(FontWriterTest, TwoCallsContinueOnTheSameRow)
{
    TextCursor = {1.5, 0.5};
    WriteText("A");
    WriteText("b");
    ExpectOnly({{0, GlyphCell(1.5, 0.5, 14, 21)}, {1, GlyphCell(2.5, 0.5, 14, 21)}});
    EXPECT_EQ(GlyphCell(1.5, 0.5, 14, 21), (Rect{22, 11, 36, 32}));
}

TEST_F(FontWriterTest, ScrolledTextIsClippedAtTheTop)
{
    // Offset 15 on row 0: the cell runs from y -14 to 7, so rows 0 to 6 show,
    // and only from the glyph's lower band.
    TextCursor = {2, 0};
    WriteTextScrolled("MN", 15.0);
    const BackBuffer& frame = DisplayDev->Back;
    for (int i = 0; i < 2; ++i) {
        const int k = 12 + i;
        const Rect visible{29 + 14 * i, 0, 43 + 14 * i, 7};
        for (int y = visible.Top; y < visible.Bottom; ++y)
            for (int x = visible.Left; x < visible.Right; ++x)
                ASSERT_EQ(frame.Pixel(x, y), GlyphBottom(k)) << "(" << x << ", " << y << ")";
        EXPECT_EQ(frame.Pixel(visible.Left, 7), Background);
        EXPECT_EQ(frame.Pixel(visible.Left - 1, 0), i == 0 ? Background : GlyphBottom(k - 1));
    }
    EXPECT_EQ(frame.Pixel(57, 0), Background);
    EXPECT_DOUBLE_EQ(TextCursor.Column, 4);
    EXPECT_DOUBLE_EQ(TextCursor.Row, 0);

    // A line wholly above the screen draws nothing but still moves the cursor.
    DisplayDev->Back.Fill(Background);
    TextCursor = {2, 0};
    WriteTextScrolled("MN", 22.0);
    ExpectOnly({});
    EXPECT_DOUBLE_EQ(TextCursor.Column, 4);
}

TEST_F(FontWriterTest, ScrolledTextMovesUpByTheOffset)
{
    // Row 3 moved up by 10.5 pixels: top = trunc(63 + 1 - 10.5) = 53.
    TextCursor = {0, 3};
    WriteTextScrolled("$", 10.5);
    ExpectOnly({{41, {1, 53, 15, 74}}});
}

TEST_F(FontWriterTest, BlackInTheFontIsTransparent)
{
    std::vector<uint16_t> pixels(GlyphWidth * GlyphCount * GlyphHeight, 0);
    Assets.Font = KeyedSheet(GlyphWidth * GlyphCount, GlyphHeight, pixels);
    TextCursor = {3, 3};
    WriteText("HELLO");
    ExpectOnly({});
    EXPECT_DOUBLE_EQ(TextCursor.Column, 8);
}

} // namespace
