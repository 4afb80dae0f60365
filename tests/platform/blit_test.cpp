// Copy and stretch copy: what lands on the screen, and what is left out at
// the screen's edges and where a keyed sheet is black.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/back_buffer.h"

namespace {

constexpr uint16_t Background = 0x1234;

// A sheet whose every pixel tells where it came from: 0x100 * (y + 1) + x + 1.
uint16_t Marker(int x, int y)
{
    return static_cast<uint16_t>(0x100 * (y + 1) + x + 1);
}

void MakeMarkedSheet(SpriteSheet& sheet, int width, int height)
{
    std::vector<uint16_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(Marker(x, y));
    sheet.FromPixels(width, height, pixels.data());
}

// Every pixel of the screen that differs from the background, as the
// rectangle around them (empty when nothing was drawn).
Rect DrawnArea(const BackBuffer& back)
{
    Rect area{800, 600, 0, 0};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (back.Pixel(x, y) != Background) {
                area.Left = std::min(area.Left, x);
                area.Top = std::min(area.Top, y);
                area.Right = std::max(area.Right, x + 1);
                area.Bottom = std::max(area.Bottom, y + 1);
            }
    return area.Right == 0 ? Rect{} : area;
}

class BlitTest : public ::testing::Test {
protected:
    void SetUp() override { back.Fill(Background); }
    BackBuffer back;
    SpriteSheet sheet;
};

struct CopyCase {
    const char* name;
    int x, y;
    Rect source;
    Rect drawn;           // where on the screen something appears
    int firstSx, firstSy; // sheet pixel shown at the drawn area's top-left
};

// A 10 x 8 sheet hanging over each side of the screen in turn.
const CopyCase CopyCases[] = {
    {"inside", 100, 50, {0, 0, 10, 8}, {100, 50, 110, 58}, 0, 0},
    {"part of the sheet", 100, 50, {3, 2, 7, 6}, {100, 50, 104, 54}, 3, 2},
    {"over the left edge", -4, 10, {0, 0, 10, 8}, {0, 10, 6, 18}, 4, 0},
    {"over the top edge", 20, -5, {0, 0, 10, 8}, {20, 0, 30, 3}, 0, 5},
    {"over the right edge", 795, 10, {0, 0, 10, 8}, {795, 10, 800, 18}, 0, 0},
    {"over the bottom edge", 20, 597, {0, 0, 10, 8}, {20, 597, 30, 600}, 0, 0},
    {"over the top-left corner", -9, -7, {0, 0, 10, 8}, {0, 0, 1, 1}, 9, 7},
    {"source over the sheet's edge", 100, 50, {6, 5, 14, 12}, {100, 50, 104, 53}, 6, 5},
};

TEST_F(BlitTest, CopyClipsToTheScreenAndShortensTheSourceByTheSameAmounts)
{
    MakeMarkedSheet(sheet, 10, 8);
    for (const CopyCase& c : CopyCases) {
        SCOPED_TRACE(c.name);
        back.Fill(Background);
        back.Copy(sheet, c.x, c.y, c.source);
        ASSERT_EQ(DrawnArea(back), c.drawn);
        for (int y = c.drawn.Top; y < c.drawn.Bottom; ++y)
            for (int x = c.drawn.Left; x < c.drawn.Right; ++x)
                ASSERT_EQ(back.Pixel(x, y), Marker(c.firstSx + x - c.drawn.Left, c.firstSy + y - c.drawn.Top))
                    << "at " << x << "," << y;
    }
}

TEST_F(BlitTest, CopyEntirelyOffScreenOrFromNothingDrawsNothing)
{
    MakeMarkedSheet(sheet, 10, 8);
    back.Copy(sheet, -10, 0, Rect{0, 0, 10, 8});
    back.Copy(sheet, 800, 0, Rect{0, 0, 10, 8});
    back.Copy(sheet, 0, 600, Rect{0, 0, 10, 8});
    back.Copy(sheet, 5, 5, Rect{4, 4, 4, 8});   // no width
    back.Copy(sheet, 5, 5, Rect{4, 6, 8, 2});   // upside down
    back.Copy(sheet, 5, 5, Rect{20, 20, 30, 30}); // beside the sheet
    SpriteSheet empty;
    back.Copy(empty, 5, 5, Rect{0, 0, 10, 8});
    EXPECT_EQ(DrawnArea(back), Rect{});
}

TEST_F(BlitTest, KeyedSheetLeavesBlackOutAndUnkeyedSheetIsOpaque)
{
    // A 3 x 1 sheet: black, white, black.
    const uint16_t pixels[] = {0x0000, 0xFFFF, 0x0000};
    sheet.FromPixels(3, 1, pixels);
    back.Copy(sheet, 10, 10, Rect{0, 0, 3, 1});
    EXPECT_EQ(back.Pixel(10, 10), 0x0000);
    EXPECT_EQ(back.Pixel(11, 10), 0xFFFF);

    sheet.SetColourKey(0);
    EXPECT_TRUE(sheet.Keyed());
    back.Copy(sheet, 10, 20, Rect{0, 0, 3, 1});
    EXPECT_EQ(back.Pixel(10, 20), Background);
    EXPECT_EQ(back.Pixel(11, 20), 0xFFFF);
    EXPECT_EQ(back.Pixel(12, 20), Background);

    back.StretchCopy(sheet, Rect{0, 0, 3, 1}, Rect{10, 30, 16, 32});
    for (int x = 10; x < 16; ++x) {
        const bool white = x == 12 || x == 13;
        EXPECT_EQ(back.Pixel(x, 30), white ? 0xFFFF : Background) << "at " << x;
        EXPECT_EQ(back.Pixel(x, 31), white ? 0xFFFF : Background) << "at " << x;
    }
}

TEST_F(BlitTest, StretchCopyScalesEachAxis)
{
    MakeMarkedSheet(sheet, 4, 3);
    // Twice as wide, three times as high.
    back.StretchCopy(sheet, Rect{0, 0, 4, 3}, Rect{100, 200, 108, 209});
    ASSERT_EQ(DrawnArea(back), (Rect{100, 200, 108, 209}));
    for (int y = 200; y < 209; ++y)
        for (int x = 100; x < 108; ++x)
            ASSERT_EQ(back.Pixel(x, y), Marker((x - 100) / 2, (y - 200) / 3)) << "at " << x << "," << y;
}

// A glyph 10 rows high stretched to 20 rows, partly above the top of the
// screen (as a scrolled text line): only its lower rows show, from the
// source row the clipped height covers, rounded down.
struct StretchClipCase {
    const char* name;
    Rect destination;
    Rect drawn;
    int firstSourceRow, lastSourceRow;  // rows seen at the top and bottom of `drawn`
    int firstSourceColumn, lastSourceColumn;
};

const StretchClipCase StretchClipCases[] = {
    {"top edge, even cut", {50, -6, 54, 14}, {50, 0, 54, 14}, 3, 9, 0, 1},
    {"top edge, cut rounded down", {50, -5, 54, 15}, {50, 0, 54, 15}, 2, 9, 0, 1},
    {"bottom edge", {50, 590, 54, 610}, {50, 590, 54, 600}, 0, 4, 0, 1},
    {"left edge", {-3, 40, 1, 60}, {0, 40, 1, 60}, 0, 9, 1, 1},
    {"right edge", {798, 40, 802, 60}, {798, 40, 800, 60}, 0, 9, 0, 0},
};

TEST_F(BlitTest, StretchCopyClipsToTheScreenAndShortensTheSourceInProportion)
{
    MakeMarkedSheet(sheet, 2, 10);
    for (const StretchClipCase& c : StretchClipCases) {
        SCOPED_TRACE(c.name);
        back.Fill(Background);
        back.StretchCopy(sheet, Rect{0, 0, 2, 10}, c.destination);
        ASSERT_EQ(DrawnArea(back), c.drawn);
        EXPECT_EQ(back.Pixel(c.drawn.Left, c.drawn.Top), Marker(c.firstSourceColumn, c.firstSourceRow));
        EXPECT_EQ(back.Pixel(c.drawn.Right - 1, c.drawn.Bottom - 1), Marker(c.lastSourceColumn, c.lastSourceRow));
    }
}

TEST_F(BlitTest, StretchCopyOfNothingDrawsNothing)
{
    MakeMarkedSheet(sheet, 4, 4);
    back.StretchCopy(sheet, Rect{0, 0, 4, 4}, Rect{-20, 0, 0, 10});   // wholly left of the screen
    back.StretchCopy(sheet, Rect{0, 0, 4, 4}, Rect{10, 600, 20, 620}); // wholly below
    back.StretchCopy(sheet, Rect{0, 0, 0, 4}, Rect{10, 10, 20, 20});   // empty source
    back.StretchCopy(sheet, Rect{0, 0, 4, 4}, Rect{10, 10, 10, 20});   // empty destination
    SpriteSheet empty;
    back.StretchCopy(empty, Rect{0, 0, 4, 4}, Rect{10, 10, 20, 20});
    EXPECT_EQ(DrawnArea(back), Rect{});
}

} // namespace
