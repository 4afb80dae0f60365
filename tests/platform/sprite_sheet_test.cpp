// Loading pictures into sheets: the depths the game's pictures come in, and
// files that are not pictures at all.
#include <vector>

#include <gtest/gtest.h>

#include "platform/prescaled_pictures.h"
#include "platform/sprite_sheet.h"
#include "support/test_support.h"

namespace {

// A 3 x 2 picture with a colour in each corner that survives the trip to
// RGB565 unchanged, a near-black that does not, and pure black.
const std::vector<Colour> Pixels = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
    {248, 252, 248}, {7, 3, 7}, {0, 0, 0},
};
const uint16_t Expected[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x0000};

class LoadByDepth : public ::testing::TestWithParam<int> {};

TEST_P(LoadByDepth, PictureLoadsAtItsSizeInRgb565)
{
    const int depth = GetParam();
    const std::string path = WriteBmpFixture("picture" + std::to_string(depth) + ".bmp", 3, 2, Pixels, depth);
    SpriteSheet sheet;
    ASSERT_TRUE(sheet.LoadPicture(path));
    ASSERT_FALSE(sheet.Empty());
    ASSERT_EQ(sheet.Width(), 3);
    ASSERT_EQ(sheet.Height(), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sheet.Pixel(i % 3, i / 3), Expected[i]) << "pixel " << i;
    EXPECT_FALSE(sheet.Keyed());
}

INSTANTIATE_TEST_SUITE_P(GameDepths, LoadByDepth, ::testing::Values(8, 24));

TEST(SpriteSheetTest, ThirtyTwoBitPictureMayLoadButNeverBreaksTheSheet)
{
    const std::string path = WriteBmpFixture("picture32.bmp", 3, 2, Pixels, 32);
    SpriteSheet sheet;
    if (sheet.LoadPicture(path)) {
        EXPECT_EQ(sheet.Width(), 3);
        EXPECT_EQ(sheet.Height(), 2);
        EXPECT_EQ(sheet.Pixel(2, 0), Expected[2]);
    } else {
        EXPECT_TRUE(sheet.Empty());
    }
}

TEST(SpriteSheetTest, FailedLoadKeepsWhatTheSheetHeld)
{
    const std::string good = WriteBmpFixture("good.bmp", 3, 2, Pixels, 24);
    const std::string bad[] = {
        WriteFileFixture("garbage.bmp", "this is not a picture at all"),
        WriteFileFixture("truncated.bmp", "BM\x36\x00\x00\x00"),
        TempFolder() + "/missing.bmp",
    };

    SpriteSheet empty;
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(empty.LoadPicture(path));
        EXPECT_TRUE(empty.Empty());
        EXPECT_EQ(empty.Width(), 0);
    }

    SpriteSheet sheet;
    ASSERT_TRUE(sheet.LoadPicture(good));
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(sheet.LoadPicture(path));
        ASSERT_EQ(sheet.Width(), 3);
        EXPECT_EQ(sheet.Pixel(0, 0), Expected[0]);
    }
}

// A prescaled picture made before a change must never be drawn after it:
// every change of the pixels or the key shows in the next prescaled picture.
TEST(SpriteSheetTest, EveryChangeShowsInThePrescaledPicturesAndTheKeyOutlivesAReload)
{
    const std::string path = WriteBmpFixture("changes.bmp", 3, 2, Pixels, 24);
    const uint16_t one[] = {0x1111};
    const Rect corner{0, 0, 1, 1};
    SpriteSheet sheet;
    // The top-left pixel doubled, as the sheet holds it now.
    auto prescaled = [&](const SpriteSheet& of) { return of.Prescaled(&corner, 1, 2, 2); };

    ASSERT_TRUE(sheet.LoadPicture(path));
    ASSERT_NE(prescaled(sheet), nullptr);
    EXPECT_EQ(prescaled(sheet)->Pixels[0], Expected[0]);
    EXPECT_FALSE(prescaled(sheet)->Keyed);

    sheet.SetColourKey(Expected[0]);
    ASSERT_NE(prescaled(sheet), nullptr);
    EXPECT_TRUE(prescaled(sheet)->Keyed);
    EXPECT_EQ(prescaled(sheet)->Key, Expected[0]);

    // The play background is loaded into its sheet again and again; a keyed
    // sheet stays keyed through that.
    ASSERT_TRUE(sheet.LoadPicture(path));
    EXPECT_TRUE(sheet.Keyed());
    ASSERT_NE(prescaled(sheet), nullptr);
    EXPECT_TRUE(prescaled(sheet)->Keyed);

    sheet.FromPixels(1, 1, one);
    EXPECT_EQ(sheet.Pixel(0, 0), 0x1111);
    ASSERT_NE(prescaled(sheet), nullptr);
    EXPECT_EQ(prescaled(sheet)->Pixels[0], 0x1111);

    SpriteSheet moved(std::move(sheet));
    ASSERT_NE(prescaled(moved), nullptr);
    EXPECT_EQ(prescaled(moved)->Pixels[0], 0x1111);
    EXPECT_EQ(prescaled(sheet), nullptr) << "a moved-from sheet is empty";

    moved.Clear();
    EXPECT_TRUE(moved.Empty());
    EXPECT_EQ(prescaled(moved), nullptr);
}

TEST(SpriteSheetTest, PixelOutsideTheSheetReadsZero)
{
    const uint16_t pixels[] = {0xAAAA, 0xBBBB};
    SpriteSheet sheet;
    sheet.FromPixels(2, 1, pixels);
    EXPECT_EQ(sheet.Pixel(1, 0), 0xBBBB);
    EXPECT_EQ(sheet.Pixel(2, 0), 0);
    EXPECT_EQ(sheet.Pixel(-1, 0), 0);
    EXPECT_EQ(sheet.Pixel(0, 1), 0);
}

} // namespace
