// The files an installation adds: the desktop icon in every size the icon
// theme holds, each drawn at its own size (round corners see-through, the
// tile solid), and the starting score table.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "tools/game_data/install_files.h"

namespace fs = std::filesystem;

namespace {

// The alpha of the pixel (x, y) of a picture in RGBA order.
int AlphaAt(SDL_Surface* rgba, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    return row[x * 4 + 3];
}

} // namespace

TEST(InstallFiles, TheIconIsDrawnInEverySizeOfTheTheme)
{
    const fs::path folder = fs::path(TempFolder()) / "install-files";
    fs::remove_all(folder);
    WriteInstallFiles(folder.string());
    EXPECT_TRUE(fs::is_regular_file(folder / "scores.sco"));
    for (const int size : IconSizes) {
        const fs::path icon = folder / ("corvanel-" + std::to_string(size) + ".png");
        SDL_Surface* picture = IMG_Load(icon.string().c_str());
        ASSERT_NE(picture, nullptr) << icon;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(picture);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, size) << icon;
        EXPECT_EQ(rgba->h, size) << icon;
        EXPECT_EQ(AlphaAt(rgba, 0, 0), 0) << icon << ": the corner is not see-through";
        EXPECT_EQ(AlphaAt(rgba, size - 1, size - 1), 0) << icon;
        EXPECT_EQ(AlphaAt(rgba, size / 2, size / 2), 255) << icon << ": the middle is not solid";
        EXPECT_EQ(AlphaAt(rgba, size / 8 + 1, size / 2), 255) << icon << ": the tile does not fill the icon";
        SDL_FreeSurface(rgba);
    }
}
