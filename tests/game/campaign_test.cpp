// The campaign through the real game: opened by clearing the three levels,
// chosen on the options screen, played across a world's border and to its
// end, with its own high-score table; and a bad map file that leaves it out
// without touching the three-level game.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings_file.h"
#include "core/switches.h"
#include "app/corvanel.h"
#include "game/campaign.h"
#include "game/play_fixture.h"
#include "maps/map_file.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"

using namespace test_sheets;
namespace fs = std::filesystem;

namespace {

constexpr int OptionsEntryY = 230; // the main menu's third entry
constexpr int CampaignRowY = 370;  // the options screen's third row
// Where the third row's picture would stand: x 250 to 499, y 340 to 399.
const Rect CampaignRowArea{250, 340, 500, 400};

// A tile sheet of all five worlds whose colours say the world and the code.
uint16_t WorldTileColour(int world, int code)
{
    return static_cast<uint16_t>(0xA000 | world << 4 | code);
}

SpriteSheet WorldItemSheet()
{
    const int width = 4 * GridCellSize;
    const int height = WorldCount * GridCellSize;
    std::vector<uint16_t> pixels(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = WorldTileColour(y / GridCellSize, x / GridCellSize + 1);
    return KeyedSheet(width, height, pixels);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<uint16_t> PixelsOf(const BackBuffer& frame)
{
    std::vector<uint16_t> pixels;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            pixels.push_back(frame.Pixel(x, y));
    return pixels;
}

// Pixels that differ between two frames, inside `area` and outside it.
struct Differences {
    int inside = 0;
    int outside = 0;
};

Differences Compare(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, Rect area)
{
    Differences found;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const size_t i = static_cast<size_t>(y * ScreenWidth + x);
            if (a[i] == b[i])
                continue;
            const bool in = x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom;
            ++(in ? found.inside : found.outside);
        }
    return found;
}

class CampaignTest : public PlayFixture {
protected:
    std::string GameFolder() override { return folder_.Path(); }

    void SetUp() override
    {
        PlayFixture::SetUp();
        Assets.Items = WorldItemSheet();
    }

    // The game in play clears its level: every good item but one is gone,
    // and the snake takes that one.
    void ClearLevel()
    {
        ASSERT_TRUE(ScreenFlags.PlayScreen);
        LeaveOneGoodItemInTheWay();
        Driver().Tap(KeyArrowLeft);
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 40);
    }

    // The transition that follows runs to its end.
    void EndTransition() { FramesUntil([] { return !ScreenFlags.TransitionScreen; }, TransitionFrames + 2); }

    void BackToMenu()
    {
        Driver().Press(KeyEscape);
        Driver().Frame();
        Driver().Release(KeyEscape);
        Driver().Frame();
        if (!ScreenFlags.MainMenu) {
            Driver().Tap(KeyEscape);
            Driver().Frame();
        }
        ASSERT_TRUE(ScreenFlags.MainMenu);
    }

    // The options screen, opened with the pointer; then the pointer is moved
    // where it leaves every row's picture alone.
    std::vector<uint16_t> OptionsFrame()
    {
        Driver().Click(400, OptionsEntryY);
        Driver().Frame();
        EXPECT_TRUE(ScreenFlags.OptionsScreen);
        Driver().MoveMouse(700, 560);
        Driver().Frames(2);
        return PixelsOf(Frame());
    }

    const RunFolderCopy& Folder() const { return folder_; }

private:
    RunFolderCopy folder_;
};

TEST_F(CampaignTest, ClearingTheThirdLevelOpensTheCampaignForGood)
{
    const fs::path settingsPath = fs::path(Folder().Path()) / "settings.ini";
    SettingsKeeper keeper(settingsPath.string(), {}, {});
    Form1->Settings = &keeper;

    ASSERT_TRUE(CampaignMapsRead()) << Campaign.MapError;
    const std::vector<uint16_t> closedOptions = OptionsFrame();
    BackToMenu();

    // Clearing a level short of the last opens nothing.
    StartGame();
    Game.Level = 2;
    BuildPlayfield();
    ClearLevel();
    EndTransition();
    EXPECT_FALSE(Campaign.Unlocked);
    Form1->KeepChangedSettings();
    keeper.Finish();
    EXPECT_FALSE(fs::exists(settingsPath));

    // The options screen is still the two switches, pixel for pixel.
    BackToMenu();
    EXPECT_EQ(Compare(closedOptions, OptionsFrame(), CampaignRowArea).inside, 0);
    BackToMenu();

    // The mission-complete message of level 3 opens it and chooses it, and
    // the settings file keeps both.
    StartGame();
    Game.Level = 3;
    BuildPlayfield();
    ClearLevel();
    Driver().Frame();
    EXPECT_TRUE(Campaign.Unlocked);
    EXPECT_TRUE(Campaign.Chosen) << "New game plays the campaign from now";
    Form1->KeepChangedSettings();
    keeper.Finish();
    std::vector<std::string> problems;
    const KeptSettings kept = ParseSettings(ReadFileBytes(settingsPath.string()), problems);
    EXPECT_TRUE(kept.CampaignUnlocked);
    EXPECT_TRUE(kept.CampaignChosen);
    EXPECT_TRUE(problems.empty());
    // The card that says so, then the table.
    EndTransition();
    EXPECT_TRUE(ScreenFlags.CampaignCardScreen);
    Driver().Tap(KeyEnter);
    Driver().Frame();
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);

    // From now the options screen has its third row, and only that changed.
    BackToMenu();
    const Differences opened = Compare(closedOptions, OptionsFrame(), CampaignRowArea);
    EXPECT_EQ(opened.outside, 0);
    EXPECT_GT(opened.inside, 2000);
    Form1->Settings = nullptr;
}

// The third row works as the other two: the pointer clicks it, the keys
// select and switch it; each press turns it over once.
struct RowWay {
    const char* name;
    bool keyboard;
};

class CampaignRowTest : public CampaignTest, public ::testing::WithParamInterface<RowWay> {};

TEST_P(CampaignRowTest, TheThirdRowSwitchesNewGameToTheCampaign)
{
    Campaign.Unlocked = true;
    OptionsFrame();
    auto turnOver = [this] {
        if (GetParam().keyboard) {
            // From the music row, two rows down, then Enter.
            Driver().MoveMouse(400, 230);
            Driver().Frame();
            Driver().Tap(KeyArrowDown);
            Driver().Frame();
            Driver().Tap(KeyArrowDown);
            Driver().Frame();
            Driver().Tap(KeyEnter);
            Driver().Frames(2);
        } else {
            Driver().MoveMouse(400, CampaignRowY);
            Driver().Frame();
            Driver().Click(400, CampaignRowY);
            Driver().Frames(2);
        }
    };
    turnOver();
    EXPECT_TRUE(Campaign.Chosen);
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(Switches.SoundOn);
    turnOver();
    EXPECT_FALSE(Campaign.Chosen);
    turnOver();
    ASSERT_TRUE(Campaign.Chosen);

    BackToMenu();
    Driver().Click(400, 90);
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(Campaign.Playing);
    EXPECT_EQ(LevelsOfGame(), CampaignLevelCount);
    EXPECT_EQ(Game.Level, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, CampaignRowTest,
                         ::testing::Values(RowWay{"pointer", false}, RowWay{"keyboard", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CampaignTest, LevelElevenIsWaterWithItsBackgroundTilesAndName)
{
    Driver().PlayCampaign(10);
    StartGame();
    ASSERT_EQ(Game.Level, 10);
    EXPECT_FALSE(Campaign.Ranked);
    Driver().Frame();
    // Flora's tiles on the outer wall of level 10.
    EXPECT_EQ(Frame().Pixel(5, 5), WorldTileColour(0, OuterWall));
    const uint16_t floraGap = Frame().Pixel(602, 300);

    ClearLevel();
    Driver().Frames(100);
    EXPECT_EQ(TextMismatches("WATER WORLD", 23, 12, LargeCellWidth, LargeCellHeight), 0);
    EXPECT_EQ(TextMismatches("LEVEL: 11", 24, 13, LargeCellWidth, LargeCellHeight), 0);
    EndTransition();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    ASSERT_EQ(Game.Level, 11);
    // A new world gives a life.
    EXPECT_EQ(Game.Lives, NewGameLives + 1);

    // The map of levels/11.txt, Water's tiles and background, its name.
    const MapReading map = ReadMapFile(Folder().File(LevelFilePath(11)));
    ASSERT_TRUE(map.Map.has_value()) << map.Error;
    for (int i = 0; i < GridColumns * GridRows; ++i)
        ASSERT_EQ(Game.Playfield[i].Code, (*map.Map)[static_cast<size_t>(i)]) << "cell " << i;
    Driver().Frame();
    EXPECT_EQ(Frame().Pixel(5, 5), WorldTileColour(1, OuterWall));
    SpriteSheet water;
    water.LoadPicture(Folder().File("images/fon/2.dat"));
    ASSERT_FALSE(water.Empty());
    EXPECT_EQ(Frame().Pixel(602, 300), water.Pixel(301, 150));
    EXPECT_NE(Frame().Pixel(602, 300), floraGap);
    EXPECT_EQ(TextMismatches("WORLD:  WATER", 63, 4, SmallCellWidth, SmallCellHeight), 0);
    EXPECT_EQ(TextMismatches("LEVEL:  11", 63, 5, SmallCellWidth, SmallCellHeight), 0);
}

TEST_F(CampaignTest, AfterTheFiftiethLevelTheCampaignIsCompleteAndThePracticeGameEntersNoTable)
{
    Driver().PlayCampaign(CampaignLevelCount);
    StartGame();
    ASSERT_EQ(Game.Level, CampaignLevelCount);
    Game.Score = 1000000;
    ClearLevel();
    Driver().Frames(100);
    // The campaign's own ending, not the three levels' message.
    EXPECT_EQ(TextMismatches("THE CAMPAIGN IS COMPLETE !!!", 14, 13, LargeCellWidth, LargeCellHeight), 0);
    EXPECT_GT(TextMismatches("YOU HAVE COMPLETED YOUR MISSION !!!", 11, 13, LargeCellWidth, LargeCellHeight), 0);
    EndTransition();
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    Driver().Frame();
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::CampaignLevels);
    EXPECT_EQ(TextMismatches("CAMPAIGN HIGH SCORES:", 18, 6, LargeCellWidth, LargeCellHeight), 0);
    EXPECT_FALSE(NameEntry.RecordInserted) << "a game started at level 50 enters no table";
    EXPECT_EQ(ScoreTable.ScoreLines[0], StartingCampaignLines()[0]);
}

TEST_F(CampaignTest, TheCampaignTableIsSavedBesideTheOtherAndReadBack)
{
    const std::string scoresBefore = ReadFileBytes(Folder().File(ScoreFilePath));
    Driver().PlayCampaign(1);
    StartGame();
    ASSERT_TRUE(Campaign.Ranked);
    // A whole campaign's score, as if played to level 50, whose last item
    // adds 500.
    Game.Level = CampaignLevelCount;
    BuildPlayfield();
    Game.Score = 47000;
    ClearLevel();
    EndTransition();
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    Driver().Frame();
    ASSERT_TRUE(NameEntry.NameEntryActive);
    EXPECT_EQ(NameEntry.NewRecordIndex, 1);
    Driver().Type("ace");
    Driver().Frames(4);
    Driver().Tap(KeyEnter);
    Driver().Frames(2);
    ASSERT_FALSE(NameEntry.NameEntryActive);

    // Written scrambled beside the other table, which is untouched.
    const std::string saved = ReadFileBytes(Folder().File(CampaignScoreFilePath));
    EXPECT_NE(saved.find(ScrambleLine("ACE|47500") + "\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("ACE"), std::string::npos) << "scrambled, not plain";
    EXPECT_EQ(ReadFileBytes(Folder().File(ScoreFilePath)), scoresBefore);

    // A new run reads it back: the menu's entry shows it once the campaign
    // is chosen, and the three levels' table otherwise.
    HeadlessGame again(Folder().Path());
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    again.Tap(KeySpace);
    again.Frames(2);
    again.Click(400, 160);
    again.Frame();
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::CampaignLevels);
    ASSERT_EQ(ScoreTable.ScoreLines.Count(), 10);
    EXPECT_EQ(ScoreTable.ScoreLines[1], "ACE|47500");
    EXPECT_EQ(ScoreTable.ScoreLines[0], StartingCampaignLines()[0]);
}

TEST_F(CampaignTest, PastTheThirdLevelACampaignGameGoesOnAndOpensNothing)
{
    Driver().PlayCampaign(3);
    StartGame();
    ClearLevel();
    Driver().Frames(50);
    EXPECT_EQ(TextMismatches("LEVEL: 4", 24, 13, LargeCellWidth, LargeCellHeight), 0);
    EXPECT_FALSE(Campaign.Unlocked) << "only the three-level game's mission opens it";

    // Escape on the message leaves for the campaign's table as a game that
    // goes on would, not as a finished mission: the level stays.
    Driver().Tap(KeyEscape);
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_EQ(Game.Level, 4);
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::CampaignLevels);
}

class BadMapTest : public CampaignTest {};

TEST_F(BadMapTest, ABadMapFileLeavesTheCampaignOutAndTheThreeLevelsAsTheyAre)
{
    // Another run of the game over the same folder, with one map damaged.
    {
        std::ofstream damaged(Folder().File(LevelFilePath(17)), std::ios::binary | std::ios::app);
        damaged << "#.............................#\n";
    }
    ::testing::internal::CaptureStderr();
    HeadlessGame again(Folder().Path());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "corvanel: levels/17.txt:31:1: " + said.substr(said.find(":31:1: ") + 7));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(CampaignMapsRead());

    // Open and chosen in the settings, and asked for on the command line:
    // still the three levels, and the options screen keeps its two rows.
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    again.PlayCampaign(15);
    EXPECT_FALSE(CampaignRowShown());
    EXPECT_FALSE(CampaignChosen());
    again.Tap(KeySpace);
    again.Frames(2);
    again.Click(400, 90);
    again.Frame();
    // The card that says the campaign cannot be played comes first.
    ASSERT_TRUE(ScreenFlags.CampaignCardScreen);
    again.Tap(KeyEnter);
    again.Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(Campaign.Playing);
    EXPECT_EQ(Game.Level, 1);
    EXPECT_EQ(LevelsOfGame(), LastLevel);
}

// The lives a campaign game is given at the start of each world.
struct LivesCase {
    int level;
    int lives;
    int expected;
};

class CampaignLivesTest : public ::testing::TestWithParam<LivesCase> {};

TEST_P(CampaignLivesTest, ANewWorldGivesALife)
{
    Campaign = {};
    Campaign.Playing = true;
    const LivesCase c = GetParam();
    EXPECT_EQ(LivesEnteringLevel(c.level, c.lives), c.expected);
    Campaign.Playing = false;
    EXPECT_EQ(LivesEnteringLevel(c.level, c.lives), c.lives) << "the three levels give none";
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLivesTest,
                         ::testing::Values(LivesCase{2, 3, 3},   // within a world: none
                                           LivesCase{10, 0, 0},  // the last level of a world: none
                                           LivesCase{11, 3, 4},  // one more
                                           LivesCase{21, 0, 3},  // at least three
                                           LivesCase{31, 2, 3},  // one more, which is three
                                           LivesCase{41, 4, 4},  // never past four
                                           LivesCase{51, 1, 1})); // past the last: none

} // namespace
