// The more-games page: eleven thumbnails of the makers' other titles, a line
// about each, and two lines at the bottom.
#include "screens/more_games_screen.h"

#include <array>
#include <string>

#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "platform/back_buffer.h"
#include "platform/key_codes.h"
#include "platform/rect.h"
#include "screens/more_games_list.h"

const std::string MoreGamesWebSiteLine = "Visit www.corvanel.example for news of them";

namespace {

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

// The lines of the list as the system text takes them, made once.
const std::array<std::string, MoreGamesCount> Blurbs = [] {
    std::array<std::string, MoreGamesCount> lines;
    for (int title = 0; title < MoreGamesCount; ++title)
        lines[title] = std::string(MoreGames[title].Blurb);
    return lines;
}();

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

void MoreGamesStep()
{
    DrawMenuBackground();

    for (int title = 0; title < MoreGamesCount; ++title) {
        const ThumbnailPlace place = PlaceOf(title);
        DisplayDev->Back.Copy(Assets.OtherGames, place.X, place.Y, place.Source);
        DisplayDev->Back.SystemText(Blurbs[title], place.X + BlurbOffsetX, place.Y + BlurbOffsetY, BlurbColour);
    }

    DisplayDev->Back.OutlinedSystemText(SoonLine, 310, 550, FooterColour, FooterOutline);
    DisplayDev->Back.OutlinedSystemText(MoreGamesWebSiteLine, 300, 570, FooterColour, FooterOutline);

    // Enter, Space or a click leave as well, as a player tries them.
    LeaveForMenu(&ScreenFlagSet::MoreGamesScreen, {.LeaveKeys = true});
}
