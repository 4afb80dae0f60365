#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.h"
#include "core/screen_flags.h"
#include "screen_checks.h"
#include "screens/more_games_list.h"
#include "screens/more_games_screen.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

class MoreGamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenMenu(game);
        ClickMenuEntry(game, 5);
        ASSERT_TRUE(ScreenFlags.MoreGamesScreen);
    }

    HeadlessGame game{RunFolder()};
};

struct Thumbnail {
    int title;
    Rect source;
    int x, y;
};

// Six titles down the left, five down the right, 80 pixels apart.
const Thumbnail Thumbnails[] = {
    {0, {0, 0, 100, 75}, 10, 10},      {1, {100, 0, 200, 75}, 10, 90},
    {2, {200, 0, 300, 75}, 10, 170},   {3, {300, 0, 400, 75}, 10, 250},
    {4, {400, 0, 500, 75}, 10, 330},   {5, {500, 0, 600, 75}, 10, 410},
    {6, {0, 75, 100, 150}, 380, 10},   {7, {100, 75, 200, 150}, 380, 90},
    {8, {200, 75, 300, 150}, 380, 170}, {9, {300, 75, 400, 150}, 380, 250},
    {10, {400, 75, 500, 150}, 380, 330},
};

TEST_F(MoreGamesTest, ThumbnailsStandInTwoColumnsOpaque)
{
    ASSERT_GE(Assets.OtherGames.Width(), 600);
    ASSERT_GE(Assets.OtherGames.Height(), 150);
    ASSERT_FALSE(Assets.OtherGames.Keyed());
    for (const Thumbnail& t : Thumbnails) {
        SCOPED_TRACE(t.title);
        EXPECT_EQ(Mismatches(game.Buffer(), Assets.OtherGames, t.source, t.x, t.y), 0);
        // A neighbour's picture in the same place does not match.
        const Thumbnail& other = Thumbnails[(t.title + 1) % 11];
        EXPECT_GT(Mismatches(game.Buffer(), Assets.OtherGames, other.source, t.x, t.y), 0);
    }
}

// The lines in the system font, each drawn where it belongs into a copy of
// the page without text; the whole frame must match it.
TEST_F(MoreGamesTest, LinesStandBesideTheirThumbnailsAndAtTheFoot)
{
    BackBuffer bare;
    DrawBackground(bare);
    for (const Thumbnail& t : Thumbnails)
        bare.Copy(Assets.OtherGames, t.x, t.y, t.source);

    BackBuffer expected;
    DrawBackground(expected);
    for (const Thumbnail& t : Thumbnails) {
        expected.Copy(Assets.OtherGames, t.x, t.y, t.source);
        expected.SystemText(std::string(MoreGames[t.title].Blurb), t.x + 110, t.y + 30, Colour{255, 180, 90});
    }
    expected.OutlinedSystemText("More Games will be soon !", 310, 550, Colour{0, 200, 0}, Colour{0, 100, 0});
    expected.OutlinedSystemText(MoreGamesWebSiteLine, 300, 570, Colour{0, 200, 0}, Colour{0, 100, 0});

    // Every line shows: the comparison is not one of two bare pages.
    for (const Thumbnail& t : Thumbnails) {
        SCOPED_TRACE(t.title);
        bool drawn = false;
        for (int y = t.y + 30; y < t.y + 45 && !drawn; ++y)
            for (int x = t.x + 110; x < t.x + 250 && !drawn; ++x)
                drawn = expected.Pixel(x, y) != bare.Pixel(x, y);
        EXPECT_TRUE(drawn);
    }
    EXPECT_GT(Differences(expected, bare), 0);
    EXPECT_EQ(Differences(game.Buffer(), expected), 0);
}

// The thumbnails are drawn with the titles of the same list: each line
// names its title, fits beside the thumbnail, and no title comes twice.
TEST(MoreGamesList, EachLineNamesItsTitleAndFitsBesideTheThumbnail)
{
    std::set<std::string_view> titles;
    for (const OtherGame& game : MoreGames) {
        SCOPED_TRACE(game.Title);
        EXPECT_FALSE(game.Title.empty());
        EXPECT_EQ(game.Blurb.rfind(game.Title, 0), 0u) << game.Blurb;
        EXPECT_GT(game.Blurb.size(), game.Title.size());
        EXPECT_LE(game.Blurb.size(), 40u) << game.Blurb;
        titles.insert(game.Title);
    }
    EXPECT_EQ(titles.size(), static_cast<size_t>(MoreGamesCount));
}

} // namespace
