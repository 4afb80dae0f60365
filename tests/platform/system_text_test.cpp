// The system font's texts: where they land and in which colours.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/back_buffer.h"

namespace {

constexpr uint16_t Background = 0x0000;

struct Box {
    int left = 800, top = 600, right = 0, bottom = 0;
    int count = 0;
};

// The pixels that pass `test`, and the box around them.
template <class Test>
Box BoxOf(const BackBuffer& back, Test test)
{
    Box box;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (test(back.Pixel(x, y))) {
                ++box.count;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The pixels in exactly `colour`: the solid middle of the strokes.
Box PixelsOf(const BackBuffer& back, uint16_t colour)
{
    return BoxOf(back, [colour](uint16_t pixel) { return pixel == colour; });
}

// Every pixel the text touched, however faintly.
Box DrawnBox(const BackBuffer& back)
{
    return BoxOf(back, [](uint16_t pixel) { return pixel != Background; });
}

bool NothingOutside(const BackBuffer& back, int left, int top, int right, int bottom)
{
    const Box drawn = DrawnBox(back);
    return drawn.count == 0 ||
           (drawn.left >= left && drawn.top >= top && drawn.right <= right && drawn.bottom <= bottom);
}

int Red(uint16_t pixel)
{
    return pixel >> 11;
}

TEST(SystemTextTest, TextDrawsItsColourInASmallBoxBelowAndRightOfItsCorner)
{
    BackBuffer back;
    back.Fill(Background);
    back.SystemText("Hello", 100, 200, Colour{255, 255, 0});
    const Box yellow = PixelsOf(back, ToRgb565(255, 255, 0));
    // The solid middle of the strokes carries the full colour; the edges
    // are blended into the background.
    ASSERT_GT(yellow.count, 20);
    EXPECT_GE(yellow.left, 100);
    EXPECT_GE(yellow.top, 200);
    EXPECT_LE(yellow.right, 100 + 45);
    EXPECT_LE(yellow.bottom, 200 + 16);
    // Five letters of a small font: wider than 20 pixels, capitals about
    // 8 pixels high.
    EXPECT_GE(yellow.right - yellow.left, 20);
    EXPECT_GE(yellow.bottom - yellow.top, 6);
    EXPECT_TRUE(NothingOutside(back, 100, 200, 100 + 45, 200 + 16));
}

TEST(SystemTextTest, SameTextDrawsTheSameEveryTimeAndColoursAreKeptApart)
{
    BackBuffer first, second;
    first.Fill(Background);
    second.Fill(Background);
    first.SystemText("Corvanel", 10, 10, Colour{255, 0, 0});
    first.SystemText("Corvanel", 10, 40, Colour{0, 255, 0});
    second.SystemText("Corvanel", 10, 10, Colour{255, 0, 0});
    second.SystemText("Corvanel", 10, 40, Colour{0, 255, 0});
    EXPECT_EQ(first.Hash(), second.Hash());
    EXPECT_GT(PixelsOf(first, ToRgb565(255, 0, 0)).count, 0);
    EXPECT_GT(PixelsOf(first, ToRgb565(0, 255, 0)).count, 0);
    EXPECT_LT(PixelsOf(first, ToRgb565(255, 0, 0)).bottom, 40);
}

TEST(SystemTextTest, OutlinedTextIsRingedByTheOutlineColour)
{
    BackBuffer plain, outlined;
    plain.Fill(Background);
    outlined.Fill(Background);
    plain.SystemText("Io", 300, 300, Colour{255, 255, 255});
    outlined.OutlinedSystemText("Io", 300, 300, Colour{255, 255, 255}, Colour{0, 255, 255});
    const Box text = DrawnBox(plain);
    const Box ring = DrawnBox(outlined);
    ASSERT_GT(text.count, 0);
    // The outline reaches one pixel further on each side.
    EXPECT_EQ(ring.left, text.left - 1);
    EXPECT_EQ(ring.right, text.right + 1);
    EXPECT_EQ(ring.top, text.top - 1);
    EXPECT_EQ(ring.bottom, text.bottom + 1);
    // Out there only the outline colour (cyan, no red) shows; the text colour is
    // drawn last, over the outline.
    for (int y = ring.top; y < ring.bottom; ++y)
        EXPECT_EQ(Red(outlined.Pixel(ring.left, y)), 0) << "at row " << y;
    int redPixels = 0;
    for (int y = ring.top; y < ring.bottom; ++y)
        for (int x = ring.left; x < ring.right; ++x)
            redPixels += Red(outlined.Pixel(x, y)) > 0;
    EXPECT_GT(redPixels, 0);
}

TEST(SystemTextTest, Latin1LettersAreDrawnAndEmptyTextDrawsNothing)
{
    BackBuffer back;
    back.Fill(Background);
    back.SystemText("", 10, 10, Colour{255, 255, 255});
    EXPECT_EQ(DrawnBox(back).count, 0);

    // The umlaut's dots stand above the plain letter's top.
    back.SystemText("a", 10, 10, Colour{255, 255, 255});
    const Box plain = DrawnBox(back);
    ASSERT_GT(plain.count, 0);
    back.Fill(Background);
    back.SystemText("\xE4", 10, 10, Colour{255, 255, 255});
    const Box umlaut = DrawnBox(back);
    ASSERT_GT(umlaut.count, plain.count);
    EXPECT_LT(umlaut.top, plain.top);
    EXPECT_EQ(umlaut.bottom, plain.bottom);
}

TEST(SystemTextTest, TextOverTheScreenEdgeIsClipped)
{
    BackBuffer back;
    back.Fill(Background);
    back.SystemText("Edge", 790, 595, Colour{255, 255, 255});
    back.SystemText("Edge", -20, -8, Colour{255, 255, 255});
    EXPECT_GT(DrawnBox(back).count, 0);
    EXPECT_TRUE(NothingOutside(back, 0, 0, 800, 600));
    EXPECT_EQ(back.Pixel(400, 300), Background);
}

} // namespace
