// F12 in the running game: the picture saved is the frame on the screen,
// pixel for pixel, in the player's pictures folder as xdg-user-dirs names it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/screenshots.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "platform/user_folders.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint16_t> PixelsOf(const BackBuffer& buffer)
{
    std::vector<uint16_t> pixels;
    for (int y = 0; y < 600; ++y)
        pixels.insert(pixels.end(), buffer.Row(y), buffer.Row(y) + 800);
    return pixels;
}

std::vector<uint16_t> PixelsOfPng(const std::string& path)
{
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (picture == nullptr)
        return {};
    SDL_Surface* rgb565 = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(picture);
    std::vector<uint16_t> pixels;
    if (rgb565->w == 800 && rgb565->h == 600)
        for (int y = 0; y < 600; ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(rgb565->pixels) + y * rgb565->pitch);
            pixels.insert(pixels.end(), row, row + 800);
        }
    SDL_FreeSurface(rgb565);
    return pixels;
}

} // namespace

TEST(Screenshot, F12SavesTheFrameOnTheScreenPixelForPixel)
{
    // The player's pictures folder is "Bilder", as a German desktop names it.
    const fs::path userDirs = fs::path(TestHomeFolder()) / ".config/user-dirs.dirs";
    fs::create_directories(userDirs.parent_path());
    std::ofstream(userDirs) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Wherever the system keeps the player's pictures (on Windows its known
    // folder, which knows nothing of user-dirs).
    const fs::path pictures = fs::path(PicturesFolder()) / "Corvanel";
    fs::remove_all(pictures);

    HeadlessGame game(RunFolder());
    game.Tap(KeySpace);
    game.Frames(2);
    game.MoveMouse(400, 90);
    game.Frames(2);
    game.Click(400, 90); // a new game: the play screen, moving on
    game.Frames(2);
    game.Tap(KeyArrowUp);
    game.Frames(30);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    const std::vector<uint16_t> onScreen = PixelsOf(game.Buffer());
    game.Tap(KeyF12);
    game.Frame();
    WaitForScreenshots();
    fs::remove(userDirs);

    const std::string saved = LastScreenshot();
    ASSERT_EQ(fs::path(saved).parent_path(), pictures);
    EXPECT_EQ(fs::path(saved).filename().string().rfind("corvanel-", 0), 0u) << saved;
    const std::vector<uint16_t> inPicture = PixelsOfPng(saved);
    ASSERT_EQ(inPicture.size(), onScreen.size());
    EXPECT_TRUE(inPicture == onScreen) << "the picture differs from the frame that was on the screen";
    EXPECT_FALSE(PixelsOf(game.Buffer()) == onScreen) << "the game went on";
}
