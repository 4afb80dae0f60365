// The quick ways of stretch copying (kept prescaled pictures of glyphs and whole
// lines, the doubled world background) against SDL's own stretch blit: the
// screen must come out the same, pixel for pixel, for every glyph of the real
// font at both cell sizes, at the screen's edges, and after the sheet changes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "platform/back_buffer.h"
#include "platform/sprite_sheet.h"
#include "support/test_support.h"

namespace {

// What keyed pixels leave showing: anything but the key.
constexpr uint16_t Below = 0x5A5A;

struct CellSize {
    int Width;
    int Height;
};

// The large and small character cells, and the one-pixel-short cells that
// fractional cursors near the screen's top-left give.
const CellSize CellSizes[] = {{14, 21}, {10, 15}, {13, 21}, {14, 20}};

Rect GlyphSource(int k)
{
    return Rect{20 * k + 1, 1, 20 * (k + 1), 30};
}

// The first pixel where the two frames differ, as text for the failure.
std::string FirstDifference(const BackBuffer& quick, const BackBuffer& exact)
{
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (quick.Pixel(x, y) != exact.Pixel(x, y)) {
                std::ostringstream where;
                where << "(" << x << ", " << y << "): " << quick.Pixel(x, y) << " instead of " << exact.Pixel(x, y);
                return where.str();
            }
    return "none";
}

class QuickStretchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(font.LoadPicture(RunFolder() + "/" + FileOf(GamePicture::Font).Path));
        font.SetColourKey(0);
        ASSERT_GE(font.Width(), 880);
        exact.UseQuickStretch(false);
        quick.Fill(Below);
        exact.Fill(Below);
    }

    // The same stretch copy on both screens.
    void StretchBoth(const SpriteSheet& sheet, Rect source, Rect destination)
    {
        quick.StretchCopy(sheet, source, destination);
        exact.StretchCopy(sheet, source, destination);
    }

    void ExpectSameScreens() { EXPECT_EQ(FirstDifference(quick, exact), "none"); }

    SpriteSheet font;
    BackBuffer quick;
    BackBuffer exact;
};

TEST_F(QuickStretchTest, EveryGlyphAtEveryCellSizeMatchesTheStretchBlit)
{
    for (const CellSize& size : CellSizes) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        quick.Fill(Below);
        exact.Fill(Below);
        // Each glyph twice: the first copy makes the prescaled picture, the second
        // is drawn from it.
        for (int k = 0; k < 44; ++k)
            for (int copy = 0; copy < 2; ++copy) {
                const int left = 3 + 16 * k + copy;
                const int top = copy == 0 ? 5 : 135;
                StretchBoth(font, GlyphSource(k), Rect{left, top, left + size.Width, top + size.Height});
            }
        ExpectSameScreens();
    }
}

struct EdgeCase {
    const char* Name;
    Rect Cell;
};

// Glyph cells cut by each edge of the screen, where the blit shortens the
// source in proportion; drawn after the whole glyphs have been kept.
const EdgeCase EdgeCases[] = {
    {"over the left edge", {-5, 40, 9, 61}},
    {"over the top edge", {40, -7, 54, 14}},
    {"over the right edge", {793, 40, 807, 61}},
    {"over the bottom edge", {40, 590, 54, 611}},
    {"over the top-left corner", {-3, -11, 11, 10}},
    {"small, over the top edge", {100, -1, 110, 14}},
};

TEST_F(QuickStretchTest, GlyphsCutByTheScreensEdgesMatchTheStretchBlit)
{
    for (int k : {0, 12, 30, 42})
        StretchBoth(font, GlyphSource(k), Rect{200 + 20 * k, 300, 214 + 20 * k, 321});
    for (const EdgeCase& edge : EdgeCases) {
        SCOPED_TRACE(edge.Name);
        for (int k : {0, 12, 30, 42})
            StretchBoth(font, GlyphSource(k), edge.Cell);
        ExpectSameScreens();
    }
}

// A line of text as the writers draw it: touching cells, one glyph each.
// The whole font in one line, then a short one in every situation.
TEST_F(QuickStretchTest, RowsOfCellsMatchTheGlyphsDrawnOneByOne)
{
    std::vector<Rect> glyphs;
    for (int k = 0; k < 44; ++k)
        glyphs.push_back(GlyphSource(k));
    for (const Rect& first : {Rect{20, 400, 34, 421}, Rect{20, 450, 30, 465}}) {
        quick.StretchCopyCells(font, glyphs.data(), 44, first);
        for (int k = 0; k < 44; ++k)
            exact.StretchCopy(font, glyphs[k], Rect{first.Left + k * first.Width(), first.Top,
                                                    first.Right + k * first.Width(), first.Bottom});
    }
    ExpectSameScreens();

    const std::vector<Rect> line = {GlyphSource(7), GlyphSource(4), GlyphSource(11), GlyphSource(43),
                                    GlyphSource(15), GlyphSource(42), GlyphSource(26)};
    const Rect firstCells[] = {
        {29, 43, 43, 64},     // on the screen
        {29, 43, 43, 64},     // the same again, from the kept line
        {700, 100, 714, 121}, // running past the right edge
        {300, -9, 314, 12},   // cut by the top edge
        {61, 300, 71, 315},   // small cells
    };
    for (const Rect& first : firstCells) {
        quick.StretchCopyCells(font, line.data(), static_cast<int>(line.size()), first);
        for (size_t i = 0; i < line.size(); ++i) {
            const int shift = static_cast<int>(i) * first.Width();
            exact.StretchCopy(font, line[i], Rect{first.Left + shift, first.Top, first.Right + shift, first.Bottom});
        }
        ExpectSameScreens();
    }
}

TEST_F(QuickStretchTest, TheDoubledWorldBackgroundMatchesTheStretchBlit)
{
    SpriteSheet world;
    ASSERT_TRUE(world.LoadPicture(RunFolder() + "/" + WorldBackgroundFiles[0].Path));
    StretchBoth(world, Rect{0, 0, 400, 300}, Rect{0, 0, 800, 600});
    ExpectSameScreens();

    // An odd size at an odd place, so that rows end between whole vectors.
    std::mt19937 random(7);
    std::vector<uint16_t> pixels(37 * 23);
    for (uint16_t& pixel : pixels)
        pixel = static_cast<uint16_t>(random());
    SpriteSheet odd;
    odd.FromPixels(37, 23, pixels.data());
    StretchBoth(odd, Rect{2, 1, 35, 22}, Rect{101, 203, 167, 245});
    ExpectSameScreens();
}

TEST_F(QuickStretchTest, AChangedSheetIsNotDrawnFromItsOldPrescaledPictures)
{
    const Rect cell{50, 50, 64, 71};
    quick.StretchCopy(font, GlyphSource(0), cell);

    // The same sheet, the same part, other pixels: the glyph A's cell now
    // holds a plain colour.
    std::vector<uint16_t> plain(880 * 30, 0x07E0);
    font.FromPixels(880, 30, plain.data());
    quick.Fill(Below);
    quick.StretchCopy(font, GlyphSource(0), cell);
    exact.StretchCopy(font, GlyphSource(0), cell);
    ExpectSameScreens();
    EXPECT_EQ(quick.Pixel(55, 60), 0x07E0);
}

} // namespace
