// The pictures loaded ahead, on a thread of their own while the window
// opens, are the pictures loaded in their place: the same sizes, keys and
// pixels, and the same gaps where a file is missing.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/game_files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct SheetPicture {
    bool Empty = true;
    bool Keyed = false;
    uint16_t Key = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint16_t> Pixels;

    bool operator==(const SheetPicture&) const = default;
};

std::vector<SheetPicture> EverySheet()
{
    std::vector<SheetPicture> sheets;
    for (int i = 0; i < GamePictureCount; ++i) {
        const SpriteSheet& sheet = Assets.Sheet(static_cast<GamePicture>(i));
        SheetPicture picture;
        picture.Empty = sheet.Empty();
        picture.Keyed = sheet.Keyed();
        picture.Key = sheet.Key();
        if (!sheet.Empty()) {
            picture.Width = sheet.Width();
            picture.Height = sheet.Height();
            for (int y = 0; y < sheet.Height(); ++y)
                for (int x = 0; x < sheet.Width(); ++x)
                    picture.Pixels.push_back(sheet.Pixel(x, y));
        }
        sheets.push_back(std::move(picture));
    }
    return sheets;
}

class PictureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldFolder_ = fs::current_path();
        ForgetAssets();
    }

    void TearDown() override
    {
        ForgetAssets();
        fs::current_path(oldFolder_);
    }

    // The sheets as start-up leaves them, loaded in place or ahead.
    static std::vector<SheetPicture> Loaded(bool ahead)
    {
        ForgetAssets();
        if (ahead)
            StartLoadingPictures();
        LoadPictures();
        return EverySheet();
    }

    fs::path oldFolder_;
};

TEST_F(PictureLoadingTest, AheadGivesTheSheetsOfLoadingInPlace)
{
    fs::current_path(RunFolder());
    const std::vector<SheetPicture> inPlace = Loaded(false);
    ASSERT_EQ(inPlace.size(), static_cast<size_t>(GamePictureCount));
    for (const SheetPicture& sheet : inPlace)
        ASSERT_FALSE(sheet.Empty);
    EXPECT_TRUE(Loaded(true) == inPlace);
}

TEST_F(PictureLoadingTest, AheadLeavesAMissingPictureEmptyLikeLoadingInPlace)
{
    // A copy of the game's pictures without the menu's items.
    const fs::path folder = fs::temp_directory_path() / "corvanel-picture-loading-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(RunFolder()) / "images", folder / "images");
    fs::remove(folder / PictureFiles[static_cast<int>(GamePicture::MenuItems)].Path);
    fs::current_path(folder);

    const std::vector<SheetPicture> inPlace = Loaded(false);
    EXPECT_TRUE(inPlace[static_cast<int>(GamePicture::MenuItems)].Empty);
    EXPECT_FALSE(inPlace[static_cast<int>(GamePicture::Intro)].Empty);
    EXPECT_TRUE(Loaded(true) == inPlace);
    fs::current_path(oldFolder_);
    fs::remove_all(folder);
}

// A start-up again in the same process, after one that loaded ahead and was
// forgotten before it took the pictures in, loads them whole.
TEST_F(PictureLoadingTest, ForgettingWaitsForPicturesLoadedAhead)
{
    fs::current_path(RunFolder());
    StartLoadingPictures();
    ForgetAssets();
    for (const SheetPicture& sheet : EverySheet())
        EXPECT_TRUE(sheet.Empty);
    const std::vector<SheetPicture> again = Loaded(true);
    for (const SheetPicture& sheet : again)
        EXPECT_FALSE(sheet.Empty);
}

} // namespace
