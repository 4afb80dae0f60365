// The play screen as the headless game draws it: background, panel, tiles,
// the status texts and the life icons, and what play does with Escape and
// the mouse latch.
#include <filesystem>
#include <string>
#include <vector>

#include "base/conversions.h"
#include "core/game_files.h"
#include "game/play_fixture.h"

using namespace test_sheets;

namespace {

class PlayScreenTest : public PlayFixture {
protected:
    // Pixels of `area` that do not show the world's background picture,
    // every picture pixel doubled.
    int BackgroundMismatches(const SpriteSheet& background, Rect area)
    {
        int wrong = 0;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (Frame().Pixel(x, y) != background.Pixel(x / 2, y / 2))
                    ++wrong;
        return wrong;
    }

    // Pixels of the panel below the texts that are not its picture with the
    // keyed side and top edges over it.
    int PanelMismatches()
    {
        int wrong = 0;
        for (int y = 130; y < 600; ++y) {
            for (int x = 605; x < 800; ++x) {
                uint16_t expected = Assets.StatsBackground.Pixel(x - 605, y);
                for (int sideX : {605, 790})
                    if (x >= sideX && x < sideX + Assets.Side.Width() && Assets.Side.Pixel(x - sideX, y) != 0)
                        expected = Assets.Side.Pixel(x - sideX, y);
                if (y >= 590 && x < 605 + Assets.Top.Width() && Assets.Top.Pixel(x - 605, y - 590) != 0)
                    expected = Assets.Top.Pixel(x - 605, y - 590);
                if (Frame().Pixel(x, y) != expected)
                    ++wrong;
            }
        }
        return wrong;
    }

    // The second space after the lives label lies partly under the first
    // life icon, so only the label and its first space are compared.
    int HudMismatches(const std::string& score, const std::string& world, const std::string& level)
    {
        return TextMismatches("SCORES:  " + score, 63, 2, 10, 15) + TextMismatches("WORLD:  " + world, 63, 4, 10, 15) +
               TextMismatches("LEVEL:  " + level, 63, 5, 10, 15) + TextMismatches("LIVES: ", 63, 7, 10, 15);
    }
};

TEST_F(PlayScreenTest, FirstFrameOfAGame)
{
    StartGame();
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);

    // The first glyph of each panel text.
    EXPECT_EQ(Frame().Pixel(631, 31), GlyphTop(18));  // S
    EXPECT_EQ(Frame().Pixel(631, 61), GlyphTop(22));  // W
    EXPECT_EQ(Frame().Pixel(631, 76), GlyphTop(11));  // L
    EXPECT_EQ(Frame().Pixel(631, 106), GlyphTop(11)); // L
    EXPECT_EQ(HudMismatches("0", "FLORA", "1"), 0);

    // Three heads from x 703 on row 105 (their top-left pixel is keyed out).
    for (int x : {703, 723, 743}) {
        EXPECT_EQ(Frame().Pixel(x + 1, 105), HeadColour) << x;
        EXPECT_EQ(Frame().Pixel(x + 19, 124), HeadColour) << x;
        EXPECT_NE(Frame().Pixel(x, 105), HeadColour) << x;
    }
    EXPECT_NE(Frame().Pixel(764, 110), HeadColour);

    SpriteSheet background;
    ASSERT_TRUE(background.LoadPicture(WorldBackgroundFiles[0].Path));
    EXPECT_EQ(BackgroundMismatches(background, Rect{20, 20, 580, 80}), 0);  // empty cells
    EXPECT_EQ(BackgroundMismatches(background, Rect{600, 0, 605, 600}), 0); // between field and panel
    EXPECT_EQ(PanelMismatches(), 0);

    // The waiting snake and the tiles of level 1.
    EXPECT_EQ(Frame().Pixel(265, 305), HeadColour);
    EXPECT_EQ(Frame().Pixel(345, 305), BodyColour);
    EXPECT_EQ(Frame().Pixel(5, 5), TileColour(OuterWall));
    EXPECT_EQ(Frame().Pixel(585, 595), TileColour(OuterWall));
    EXPECT_EQ(Frame().Pixel(85, 85), TileColour(GoodItem));
}

TEST_F(PlayScreenTest, ScoreAndLivesAsTheyStand)
{
    const struct {
        int lives;
        int score;
        const char* shown;
    } cases[] = {{3, 0, "0"}, {2, -10, "-10"}, {1, 120, "120"}, {0, 2147483647, "2147483647"}};
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Game.Lives = c.lives;
        Game.Score = c.score;
        Driver().Frame();
        EXPECT_EQ(HudMismatches(c.shown, "FLORA", "1"), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Frame().Pixel(704 + 20 * i, 110) == HeadColour, i < c.lives) << "icon " << i;
    }
}

TEST_F(PlayScreenTest, FourHeadsStayInsideTheGoldLineOfTheirBox)
{
    // A campaign's fourth spare snake: the row of heads starts a pixel
    // sooner, so that the last head ends at x 781, left of the box's frame.
    StartGame();
    Driver().Frame();
    std::vector<uint16_t> frameColumn;
    for (int y = 100; y < 130; ++y)
        frameColumn.push_back(Frame().Pixel(782, y));
    Game.Lives = 4;
    Driver().Frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Frame().Pixel(702 + 20 * i + 1, 105), HeadColour) << "head " << i;
        EXPECT_EQ(Frame().Pixel(702 + 20 * i + 19, 124), HeadColour) << "head " << i;
    }
    for (int y = 100; y < 130; ++y)
        EXPECT_EQ(Frame().Pixel(782, y), frameColumn[static_cast<size_t>(y - 100)]) << "the frame at y " << y;
}

TEST_F(PlayScreenTest, TilesOfEveryCode)
{
    StartGame();
    Game.Level = 3;
    BuildPlayfield();
    Driver().Frame();
    const struct {
        int column, row, code;
    } cases[] = {{0, 0, OuterWall}, {29, 14, OuterWall}, {12, 7, InnerWall}, {25, 17, InnerWall},
                 {14, 3, GoodItem}, {27, 15, GoodItem},  {16, 3, BadItem},   {9, 26, BadItem}};
    for (const auto& c : cases)
        for (int d : {0, 19})
            EXPECT_EQ(Frame().Pixel(20 * c.column + d, 20 * c.row + d), TileColour(c.code))
                << c.column << ", " << c.row;
    SpriteSheet background;
    ASSERT_TRUE(background.LoadPicture(WorldBackgroundFiles[0].Path));
    EXPECT_EQ(BackgroundMismatches(background, Rect{100, 100, 120, 120}), 0); // cell (5, 5) is empty
}

TEST_F(PlayScreenTest, TheWorldFollowsTheLevel)
{
    StartGame();
    SpriteSheet flora, water;
    ASSERT_TRUE(flora.LoadPicture(WorldBackgroundFiles[0].Path));
    ASSERT_TRUE(water.LoadPicture(WorldBackgroundFiles[1].Path));
    ASSERT_GT(BackgroundMismatches(flora, Rect{20, 20, 580, 80}), 0) << "the two worlds must differ";

    const struct {
        int level;
        const SpriteSheet* background;
        const char* world;
        int worldIndex;
    } cases[] = {{1, &flora, "FLORA", 0}, {11, &water, "WATER", 1}, {10, &flora, "FLORA", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Game.Level = c.level;
        Driver().Frame();
        EXPECT_EQ(WorldIndex(Game.Level), c.worldIndex);
        EXPECT_EQ(HudMismatches("0", c.world, IntToStr(c.level)), 0);
        EXPECT_EQ(BackgroundMismatches(*c.background, Rect{20, 20, 580, 80}), 0);
    }
}

TEST_F(PlayScreenTest, PastTheLastWorldThePanelKeepsItsName)
{
    // Clearing level 50 makes Level 51 in the frame in which the panel is
    // drawn; there is no sixth world to name.
    StartGame();
    Game.Level = 51;
    Driver().Frame();
    EXPECT_EQ(WorldIndex(Game.Level), 4);
    EXPECT_EQ(HudMismatches("0", "FIRE", "51"), 0);
}

TEST_F(PlayScreenTest, AnItemTakenInAFrameIsStillDrawnInIt)
{
    StartGame();
    Cell(12, 15).Code = GoodItem;
    Driver().Tap(KeyArrowLeft);
    Driver().Frames(11);
    ASSERT_EQ(Cell(12, 15).Code, GoodItem);
    Driver().Frame();
    ASSERT_EQ(Cell(12, 15).Code, Empty);
    // The head now stands at (248, 300); its keyed-out corner shows the tile
    // drawn before the snake moved, and in the next frame the cell's
    // background.
    EXPECT_EQ(Frame().Pixel(248, 300), TileColour(GoodItem));
    Driver().Frame();
    EXPECT_NE(Frame().Pixel(247, 300), TileColour(GoodItem));
    EXPECT_EQ(HudMismatches("10", "FLORA", "1"), 0);
}

TEST_F(PlayScreenTest, EscapeLeavesTheGameForTheScoreTable)
{
    StartGame();
    Driver().Tap(KeyArrowLeft);
    Driver().Frames(20);
    Game.Score = 70;
    const int x = Snake.Segments[0].X;
    Driver().Press(KeyEscape);
    Driver().Frame();
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_TRUE(Input.KeyLatch);
    // Held on, it does not lead further; the abandoned game stands still.
    Driver().Frames(5);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.MainMenu);
    EXPECT_EQ(Snake.Segments[0].X, x - 1);
    EXPECT_EQ(Game.Score, 70);
}

TEST_F(PlayScreenTest, PlayClearsTheMouseLatchEveryTwentyOneFrames)
{
    StartGame();
    Driver().ButtonDown();
    Driver().Frame(); // the latch goes on with the button; one frame of play
    ASSERT_TRUE(Input.MouseLatch);
    for (int frame = 2; frame <= 21; ++frame) {
        Driver().Frame();
        ASSERT_TRUE(Input.MouseLatch) << "play frame " << frame;
    }
    Driver().Frame();
    EXPECT_FALSE(Input.MouseLatch) << "play frame 22";

    Input.MouseLatch = true;
    Driver().Frames(20);
    EXPECT_TRUE(Input.MouseLatch) << "play frame 42";
    Driver().Frame();
    EXPECT_FALSE(Input.MouseLatch) << "play frame 43";
}

// The game data with only the first world's background picture.
class MissingBackgroundTest : public PlayScreenTest {
protected:
    std::string GameFolder() override
    {
        namespace fs = std::filesystem;
        const fs::path source = RunFolder();
        const fs::path folder = fs::path(TempFolder()) / "only-flora";
        fs::remove_all(folder);
        fs::create_directories(folder / "images" / "fon");
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "images")
                LinkFixture(entry.path().string(), (folder / entry.path().filename()).string());
        for (const auto& entry : fs::directory_iterator(source / "images"))
            if (entry.is_regular_file())
                LinkFixture(entry.path().string(), (folder / "images" / entry.path().filename()).string());
        LinkFixture((source / "images" / "fon" / "1.dat").string(), (folder / "images" / "fon" / "1.dat").string());
        return folder.string();
    }
};

TEST_F(MissingBackgroundTest, AMissingPictureLeavesTheOneShownBefore)
{
    StartGame();
    SpriteSheet flora;
    ASSERT_TRUE(flora.LoadPicture(WorldBackgroundFiles[0].Path));
    const Rect emptyCells{20, 20, 580, 80};

    // No picture read yet: the cleared frame shows through.
    Game.Level = 11;
    Driver().Frame();
    int lit = 0;
    for (int y = emptyCells.Top; y < emptyCells.Bottom; ++y)
        for (int x = emptyCells.Left; x < emptyCells.Right; ++x)
            lit += Frame().Pixel(x, y) != 0;
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(HudMismatches("0", "WATER", "11"), 0);

    Game.Level = 1;
    Driver().Frame();
    EXPECT_EQ(BackgroundMismatches(flora, emptyCells), 0);

    Game.Level = 11;
    Driver().Frame();
    EXPECT_EQ(BackgroundMismatches(flora, emptyCells), 0);
}

} // namespace
