// The more-games page: eleven thumbnails of the makers' other titles, a line
// about each, and two lines at the bottom.
#include "screens/more_games_screen.h"

#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "core/settings.h"
#include "platform/back_buffer.h"
#include "platform/key_codes.h"
#include "platform/rect.h"

// One line per thumbnail of images/other.bmp, in the sheet's order; the
// pictures are drawn from the same list of titles.
const std::string MoreGamesBlurbs[11] = {
    "Silkstar Orbit - web bridges in space",
    "Tidepool Shuffle - herd the crabs home",
    "Mothlight Garden - a moth by lamplight",
    "Cogwind City - wind the clock towers",
    "Pebblecrush Quarry - swap, dig, unearth",
    "Cinderhop - leap over the cooling lava",
    "Glacier Skids - skate before the thaw",
    "Kitewind Rooftops - kites over town",
    "Marble Millrace - marble runs turn mills",
    "Starpost Comet - mail across the stars",
    "Sporeville Mayor - grow a mushroom town",
};

const std::string MoreGamesWebSiteLine = "Visit www.corvanel.example for news of them";

namespace {

constexpr int MoreGamesCount = 11;
// Six titles in the left column, five in the right; the sheet holds them in
// two bands in the same split.
constexpr int LeftColumnCount = 6;
constexpr int LeftColumnX = 10;
constexpr int RightColumnX = 380;
constexpr int FirstThumbnailY = 10;
constexpr int ThumbnailPitch = ThumbnailHeight + 5;
// The line about a title stands beside its thumbnail, a little below its top.
constexpr int BlurbOffsetX = 110;
constexpr int BlurbOffsetY = 30;

constexpr Colour BlurbColour{255, 180, 90};
constexpr Colour FooterColour{0, 200, 0};
constexpr Colour FooterOutline{0, 100, 0};

const std::string SoonLine = "More Games will be soon !";

struct ThumbnailPlace {
    Rect Source;
    int X;
    int Y;
};

ThumbnailPlace PlaceOf(int title)
{
    if (title < LeftColumnCount) {
        return {Rect{title * ThumbnailWidth, 0, (title + 1) * ThumbnailWidth, ThumbnailHeight},
                LeftColumnX, FirstThumbnailY + ThumbnailPitch * title};
    }
    const int slot = title - LeftColumnCount;
    return {Rect{slot * ThumbnailWidth, ThumbnailHeight, (slot + 1) * ThumbnailWidth, 2 * ThumbnailHeight},
            RightColumnX, FirstThumbnailY + ThumbnailPitch * slot};
}

} // namespace

void DrawMoreGamesScreen()
{
    DrawMenuBackground();

    for (int title = 0; title < MoreGamesCount; ++title) {
        const ThumbnailPlace place = PlaceOf(title);
        Screen->Back.Copy(Assets.OtherGames, place.X, place.Y, place.Source);
        if (!MoreGamesBlurbs[title].empty())
            Screen->Back.SystemText(MoreGamesBlurbs[title], place.X + BlurbOffsetX, place.Y + BlurbOffsetY,
                                    BlurbColour);
    }

    Screen->Back.OutlinedSystemText(SoonLine, 310, 550, FooterColour, FooterOutline);
    Screen->Back.OutlinedSystemText(MoreGamesWebSiteLine, 300, 570, FooterColour, FooterOutline);

    if (KeyHeld(KeyEscape)) {
        ScreenFlags.MoreGamesScreen = false;
        ScreenFlags.MainMenu = true;
        Input.KeyLatch = true;
    }
}
