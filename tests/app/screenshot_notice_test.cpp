// F12's notice: once the picture is written, the game says so in its own
// font for about a second (and says so when it could not be written), over
// the frame as it is shown only: the frame the game drew, and every picture
// taken of it, stays without it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <vector>

#include "app/screenshots.h"
#include "core/devices.h"
#include "platform/key_codes.h"
#include "platform/user_folders.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

namespace {

using Pixels = std::vector<uint16_t>;

Pixels PixelsOf(const BackBuffer& buffer)
{
    Pixels pixels;
    for (int y = 0; y < 600; ++y)
        pixels.insert(pixels.end(), buffer.Row(y), buffer.Row(y) + 800);
    return pixels;
}

Pixels PixelsOfPng(const std::string& path)
{
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (picture == nullptr)
        return {};
    SDL_Surface* rgb565 = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(picture);
    Pixels pixels;
    for (int y = 0; y < rgb565->h; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(rgb565->pixels) + y * rgb565->pitch);
        pixels.insert(pixels.end(), row, row + rgb565->w);
    }
    SDL_FreeSurface(rgb565);
    return pixels;
}

// Where the frame shown differs from the frame drawn: none, or the box
// round all the pixels that differ.
struct Difference {
    int count = 0;
    int left = 800, top = 600, right = 0, bottom = 0;
};

Difference Compare(const Pixels& shown, const Pixels& drawn)
{
    Difference d;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (shown[static_cast<size_t>(y) * 800 + x] != drawn[static_cast<size_t>(y) * 800 + x]) {
                ++d.count;
                d.left = std::min(d.left, x);
                d.top = std::min(d.top, y);
                d.right = std::max(d.right, x + 1);
                d.bottom = std::max(d.bottom, y + 1);
            }
    return d;
}

// The real game without a window, with every frame it shows kept beside the
// frame it drew.
class ScreenshotNotice : public ::testing::Test {
protected:
    void SetUp() override
    {
        pictures_ = fs::path(PicturesFolder()) / "Corvanel";
        fs::remove_all(pictures_);
        game_ = std::make_unique<HeadlessGame>(RunFolder());
        DisplayDev->OnPresent = [this](const BackBuffer& buffer) { shown_ = PixelsOf(buffer); };
        game_->Tap(KeySpace); // the main menu, whose background moves
        game_->Frames(5);
    }
    void TearDown() override
    {
        game_.reset();
        fs::remove_all(pictures_);
    }

    // Steps `count` frames; the differences between each frame shown and
    // the frame drawn.
    std::vector<Difference> Frames(int count)
    {
        std::vector<Difference> differences;
        for (int i = 0; i < count; ++i) {
            game_->Frame();
            differences.push_back(Compare(shown_, PixelsOf(game_->Buffer())));
        }
        return differences;
    }

    static int FramesWithNotice(const std::vector<Difference>& differences)
    {
        int frames = 0;
        for (const Difference& d : differences)
            frames += d.count > 0 ? 1 : 0;
        return frames;
    }

    fs::path pictures_;
    std::unique_ptr<HeadlessGame> game_;
    Pixels shown_;
};

} // namespace

TEST_F(ScreenshotNotice, ShowsForASecondInTheTopLeftCornerAndNeverInAPicture)
{
    EXPECT_EQ(FramesWithNotice(Frames(30)), 0) << "a notice before any F12";

    game_->Tap(KeyF12);
    std::vector<Difference> seen = Frames(100);
    EXPECT_EQ(FramesWithNotice(seen), 60);
    for (int i = 0; i < 60; ++i) {
        ASSERT_GT(seen[i].count, 0) << "frame " << i << " after F12";
        EXPECT_GE(seen[i].left, 7);
        EXPECT_GE(seen[i].top, 10);
        EXPECT_LE(seen[i].right, 14 + 16 * 14 + 7);
        EXPECT_LE(seen[i].bottom, 52);
    }

    // A second picture while the notice shows holds the frame without it,
    // and the notice starts again from there.
    game_->Tap(KeyF12);
    Frames(30);
    game_->Tap(KeyF12);
    const Pixels drawn = PixelsOf(game_->Buffer());
    seen = Frames(100);
    EXPECT_EQ(FramesWithNotice(seen), 60);
    EXPECT_TRUE(PixelsOfPng(LastScreenshot()) == drawn) << "the picture holds the notice";
}

TEST_F(ScreenshotNotice, AFailureIsToldWithANoticeOfItsOwn)
{
    game_->Tap(KeyF12);
    const std::vector<Difference> saved = Frames(70);
    // A file where the pictures' folder belongs: the next picture fails.
    fs::create_directories(pictures_.parent_path());
    fs::remove_all(pictures_);
    std::ofstream(pictures_) << "not a folder";
    ::testing::internal::CaptureStderr();
    game_->Tap(KeyF12);
    const std::vector<Difference> failed = Frames(70);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("corvanel: the screenshot was not saved", 0), 0u) << said;
    EXPECT_EQ(FramesWithNotice(saved), 60);
    EXPECT_EQ(FramesWithNotice(failed), 60);
    // "SCREENSHOT NOT SAVED" reaches four letters further right.
    EXPECT_GT(failed[0].right, saved[0].right + 3 * 14);
    EXPECT_LE(failed[0].right, 14 + 20 * 14 + 7);
}
