// The campaign as a player meets it: the card that says it has opened (the
// first time the three levels are cleared, and only then), the card of each
// world cleared and the campaign's own ending, the choice of the world a game
// starts at with the practice it makes, and the card of a campaign whose maps
// cannot be played.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/corvanel.h"
#include "app/settings_in_force.h"
#include "core/settings_file.h"
#include "game/campaign.h"
#include "game/campaign_screens.h"
#include "game/play_fixture.h"
#include "maps/map_file.h"
#include "platform/gamepad.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int NewGameY = 90;

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CampaignScreensTest : public PlayFixture {
protected:
    std::string GameFolder() override { return folder_.Path(); }

    // The game in play, set at `level`, clears it: every good item but one
    // is gone, and the snake takes that one.
    void ClearLevelAt(int level)
    {
        ASSERT_TRUE(ScreenFlags.PlayScreen);
        Game.Level = level;
        BuildPlayfield();
        LeaveOneGoodItemInTheWay();
        Driver().Tap(KeyArrowLeft);
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 40);
    }

    void EndTransition() { FramesUntil([] { return !ScreenFlags.TransitionScreen; }, TransitionFrames + 2); }

    // A line of large text centred as the game's messages and cards centre
    // it, on large row `row`: its pixels that are not as drawn.
    int CentredTextMismatches(const std::string& text, int row) const
    {
        return TextMismatches(text, 800 / (2 * LargeCellWidth) - static_cast<int>(text.size()) / 2, row,
                              LargeCellWidth, LargeCellHeight);
    }

    // The settings file of the run, kept by the real keeper.
    std::string SettingsPath() const { return Folder().File("settings.ini"); }
    void KeepSettings()
    {
        keeper_ = std::make_unique<SettingsKeeper>(SettingsPath(), SettingsInForce(), SettingsInForce());
        Form1->Settings = keeper_.get();
    }
    KeptSettings SavedSettings()
    {
        Form1->KeepChangedSettings();
        keeper_->Finish();
        std::vector<std::string> problems;
        const KeptSettings kept = ParseSettings(ReadFileBytes(SettingsPath()), problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        return kept;
    }

    void TearDown() override
    {
        if (Form1 != nullptr)
            Form1->Settings = nullptr;
        keeper_.reset();
        PlayFixture::TearDown();
    }

    // From the table (a record named as typed) back to the menu.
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

    const RunFolderCopy& Folder() const { return folder_; }

private:
    RunFolderCopy folder_;
    std::unique_ptr<SettingsKeeper> keeper_;
};

// How the mission-complete message of the three levels ends.
enum class Ending {
    MessageRunsOut,
    EscapeOnMessage,
    EscapeAsTheLevelEnds, // in the very frame the last item is eaten
};

struct OpeningCase {
    const char* name;
    bool openBefore;
    Ending ending;
};

class OpeningCardTest : public CampaignScreensTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningCardTest, TheFirstClearingOfTheThreeLevelsSaysTheCampaignHasOpened)
{
    const OpeningCase& c = GetParam();
    ASSERT_TRUE(CampaignMapsRead()) << Campaign.MapError;
    // Later, the player has switched the campaign off: the three levels.
    Campaign.Unlocked = c.openBefore;
    Campaign.Chosen = false;
    KeepSettings();

    StartGame();
    Game.Score = 100;
    Game.Level = LastLevel;
    BuildPlayfield();
    LeaveOneGoodItemInTheWay();
    Driver().Tap(KeyArrowLeft);
    switch (c.ending) {
    case Ending::MessageRunsOut:
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 40);
        EndTransition();
        break;
    case Ending::EscapeOnMessage:
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 40);
        Driver().Frames(10);
        Driver().Press(KeyEscape);
        Driver().Frame();
        Driver().Release(KeyEscape);
        ASSERT_FALSE(ScreenFlags.TransitionScreen);
        break;
    case Ending::EscapeAsTheLevelEnds:
        Driver().Frames(11);
        Driver().Press(KeyEscape);
        Driver().Frame();
        ASSERT_TRUE(ScreenFlags.TransitionScreen) << "the twelfth frame eats the last item";
        ASSERT_FALSE(ScreenFlags.PlayScreen);
        Driver().Release(KeyEscape);
        // The message runs on over whatever was put up beside it.
        EndTransition();
        break;
    }
    Driver().Frame();

    EXPECT_TRUE(Campaign.Unlocked);
    if (c.openBefore) {
        EXPECT_FALSE(ScreenFlags.CampaignCardScreen) << "only the first time";
        EXPECT_TRUE(ScreenFlags.HighScoreScreen);
        EXPECT_FALSE(Campaign.Chosen) << "the player's choice stays";
        Form1->KeepChangedSettings();
        EXPECT_FALSE(fs::exists(SettingsPath())) << "nothing changed to keep";
        return;
    }

    ASSERT_TRUE(ScreenFlags.CampaignCardScreen);
    EXPECT_FALSE(ScreenFlags.HighScoreScreen) << "the table waits for the card";
    EXPECT_TRUE(Campaign.Chosen) << "New game plays the campaign from now";
    const KeptSettings kept = SavedSettings();
    EXPECT_TRUE(kept.CampaignUnlocked);
    EXPECT_TRUE(kept.CampaignChosen);
    const std::string file = ReadFileBytes(SettingsPath());
    EXPECT_NE(file.find("[campaign]\nopen = on\nplay = on\n"), std::string::npos) << file;

    // The card, in the game's font: it has opened, New game plays it, the
    // options row switches it off.
    EXPECT_EQ(CentredTextMismatches("THE CAMPAIGN IS OPEN !", 7), 0);
    EXPECT_EQ(CentredTextMismatches("NEW GAME NOW PLAYS THE CAMPAIGN,", 13), 0);
    EXPECT_EQ(CentredTextMismatches("THE CAMPAIGN ROW OF THE OPTIONS", 16), 0);
    EXPECT_EQ(CentredTextMismatches("SWITCHES IT OFF FOR THE THREE LEVELS.", 17), 0);
    EXPECT_EQ(CentredTextMismatches("PRESS ENTER", 20), 0);
    // It stays until the player goes on.
    Driver().Frames(300);
    ASSERT_TRUE(ScreenFlags.CampaignCardScreen);

    // Enter: the table, with the score judged as ever; then New game plays
    // the campaign from level 1.
    Driver().Tap(KeyEnter);
    Driver().Frame();
    EXPECT_FALSE(ScreenFlags.CampaignCardScreen);
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::ThreeLevels);
    Driver().Frames(2);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen) << "the Enter that left the card does not leave the table";
    BackToMenu();
    Driver().Click(400, NewGameY);
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(Campaign.Playing);
    EXPECT_EQ(Game.Level, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OpeningCardTest,
    ::testing::Values(OpeningCase{"FirstTimeMessageRunsOut", false, Ending::MessageRunsOut},
                      OpeningCase{"FirstTimeEscapeOnMessage", false, Ending::EscapeOnMessage},
                      OpeningCase{"FirstTimeEscapeAsTheLevelEnds", false, Ending::EscapeAsTheLevelEnds},
                      OpeningCase{"LaterMessageRunsOut", true, Ending::MessageRunsOut},
                      OpeningCase{"LaterEscapeOnMessage", true, Ending::EscapeOnMessage}),
    [](const auto& test) { return std::string(test.param.name); });

// A world cleared: its card names it, the next world and the snakes it
// brings, which the next level then has.
struct WorldCardCase {
    int level; // the last level of the world cleared
    int lives;
    const char* cleared;
    const char* snakes;
    int livesAfter;
};

class WorldCardTest : public CampaignScreensTest, public ::testing::WithParamInterface<WorldCardCase> {};

TEST_P(WorldCardTest, AWorldClearedHasACardOfItsOwn)
{
    const WorldCardCase& c = GetParam();
    Driver().PlayCampaign(c.level);
    StartGame();
    Game.Lives = c.lives;
    ClearLevelAt(c.level);
    Driver().Frames(100);
    EXPECT_EQ(CentredTextMismatches(c.cleared, 8), 0);
    EXPECT_EQ(CentredTextMismatches(WorldNames[WorldIndex(c.level + 1)] + " WORLD", 12), 0);
    EXPECT_EQ(CentredTextMismatches("LEVEL: " + std::to_string(c.level + 1), 13), 0);
    EXPECT_EQ(CentredTextMismatches(c.snakes, 16), 0);
    // A head for each snake the world brings, centred under the line.
    const int gained = c.livesAfter - c.lives;
    const uint16_t head = Assets.SnakeSprites.Pixel(SnakeCellSize / 2, SnakeCellSize / 2);
    for (int i = 0; i < 4; ++i) {
        const int x = 400 - gained * SnakeCellSize / 2 + i * SnakeCellSize + SnakeCellSize / 2;
        EXPECT_EQ(Frame().Pixel(x, 17 * LargeCellHeight + LargeCellHeight / 4 + SnakeCellSize / 2) == head, i < gained)
            << "head " << i;
    }
    EndTransition();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Game.Level, c.level + 1);
    EXPECT_EQ(Game.Lives, c.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldCardTest,
    ::testing::Values(WorldCardCase{10, 3, "FLORA WORLD CLEARED !", "WATER WORLD BRINGS A NEW SNAKE", 4},
                      WorldCardCase{20, 0, "WATER WORLD CLEARED !", "METAL WORLD BRINGS 3 NEW SNAKES", 3},
                      WorldCardCase{30, 4, "METAL WORLD CLEARED !", "ALL YOUR SNAKES ARE HERE: NO ROOM FOR MORE", 4},
                      WorldCardCase{40, 1, "STONE WORLD CLEARED !", "FIRE WORLD BRINGS 2 NEW SNAKES", 3}),
    [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// A level within a world keeps the plain message.
TEST_F(CampaignScreensTest, ALevelWithinAWorldHasNoCard)
{
    Driver().PlayCampaign(14);
    StartGame();
    ClearLevelAt(14);
    Driver().Frames(100);
    EXPECT_EQ(CentredTextMismatches("LEVEL: 15", 13), 0);
    EXPECT_GT(CentredTextMismatches("WATER WORLD CLEARED !", 8), 0);
}

// The fiftieth level ends the campaign with its own lines, and the record is
// then named as usual.
TEST_F(CampaignScreensTest, TheFiftiethLevelEndsTheCampaignAndTheRecordIsNamed)
{
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    StartGame();
    ASSERT_TRUE(Campaign.Ranked);
    Game.Score = 47000;
    ClearLevelAt(CampaignLevelCount);
    Driver().Frames(100);
    EXPECT_EQ(CentredTextMismatches("FIRE WORLD CLEARED !", 9), 0);
    EXPECT_EQ(CentredTextMismatches("ALL FIFTY LEVELS ARE YOURS.", 11), 0);
    EXPECT_EQ(CentredTextMismatches("THE CAMPAIGN IS COMPLETE !!!", 13), 0);
    EXPECT_EQ(CentredTextMismatches("FINAL SCORE: 47500", 15), 0);
    EXPECT_GT(CentredTextMismatches("YOU HAVE COMPLETED YOUR MISSION !!!", 13), 0);
    EXPECT_GT(CentredTextMismatches("A PRACTICE GAME: NO HIGH-SCORE TABLE", 17), 0) << "a ranked game";
    EndTransition();
    Driver().Frame();
    EXPECT_FALSE(ScreenFlags.CampaignCardScreen);
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::CampaignLevels);
    EXPECT_TRUE(NameEntry.NameEntryActive);
}

// The world a game starts at, chosen by the keys, the pointer or the pad.
enum class Way { Keys, Pointer, Pad };

struct ChoiceCase {
    const char* name;
    Way way;
    int world;
};

class WorldChoiceTest : public CampaignScreensTest, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void PadPress(PadButton button)
    {
        Driver().SetPadButton(button, true);
        Driver().Frame();
        Driver().SetPadButton(button, false);
        Driver().Frame();
    }
};

// The middle of a world's row on the choice.
int WorldRowY(int world)
{
    return (9 + 2 * (world - 1)) * LargeCellHeight + LargeCellHeight / 2;
}

TEST_P(WorldChoiceTest, AWorldReachedCanBeStartedAtAndPastTheFirstItIsPractice)
{
    const ChoiceCase& c = GetParam();
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    Campaign.WorldReached = 3;
    if (c.way == Way::Pad)
        Driver().AttachPad();
    Driver().MoveMouse(790, 590);
    Driver().Frame();
    Driver().Click(400, NewGameY);
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.WorldChoiceScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    // Flora first, chosen; three worlds and no fourth.
    EXPECT_EQ(TextMismatches("FLORA WORLD - LEVEL 1", 12, 9, LargeCellWidth, LargeCellHeight), 0);
    EXPECT_EQ(WorldChoiceRowAt(400, WorldRowY(3)), 3);
    EXPECT_EQ(WorldChoiceRowAt(400, WorldRowY(4)), 0);

    switch (c.way) {
    case Way::Keys:
        Driver().MoveMouse(790, 590);
        Driver().Frame();
        for (int k = 1; k < c.world; ++k) {
            Driver().Tap(KeyArrowDown);
            Driver().Frame();
        }
        if (c.world > 1) {
            // The row chosen stands out: its text is drawn undimmed.
            EXPECT_EQ(TextMismatches(WorldNames[c.world - 1] + " WORLD - LEVEL " +
                                         std::to_string(FirstLevelOfWorld(c.world)) + " - PRACTICE",
                                     12, 9 + 2 * (c.world - 1), LargeCellWidth, LargeCellHeight),
                      0);
            EXPECT_GT(TextMismatches("FLORA WORLD - LEVEL 1", 12, 9, LargeCellWidth, LargeCellHeight), 0);
        }
        Driver().Tap(KeyEnter);
        break;
    case Way::Pointer:
        Driver().MoveMouse(400, WorldRowY(c.world));
        Driver().Frame();
        Driver().Click(400, WorldRowY(c.world));
        break;
    case Way::Pad:
        for (int k = 1; k < c.world; ++k)
            PadPress(PadButton::Down);
        Driver().SetPadButton(PadButton::A, true);
        break;
    }
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(ScreenFlags.WorldChoiceScreen);
    EXPECT_TRUE(Campaign.Playing);
    EXPECT_EQ(Game.Level, FirstLevelOfWorld(c.world));
    EXPECT_EQ(Campaign.Ranked, c.world == 1);
    EXPECT_EQ(Game.Lives, NewGameLives);
    if (c.way == Way::Pad)
        Driver().SetPadButton(PadButton::A, false);
    Driver().Frame();
    // Practice says so on the status panel all the way.
    const int practice = TextMismatches("PRACTICE", 63, 9, SmallCellWidth, SmallCellHeight);
    if (c.world > 1) {
        EXPECT_EQ(practice, 0);
    } else {
        EXPECT_GT(practice, 0);
    }

    // A score far above every record enters the table only from level 1.
    Game.Score = 1000000;
    Driver().Tap(KeyEscape);
    Driver().Frames(2);
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::CampaignLevels);
    EXPECT_EQ(NameEntry.RecordInserted, c.world == 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, WorldChoiceTest,
                         ::testing::Values(ChoiceCase{"KeysFlora", Way::Keys, 1},
                                           ChoiceCase{"KeysMetal", Way::Keys, 3},
                                           ChoiceCase{"PointerWater", Way::Pointer, 2},
                                           ChoiceCase{"PointerFlora", Way::Pointer, 1},
                                           ChoiceCase{"PadMetal", Way::Pad, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CampaignScreensTest, EscapeOnTheWorldChoiceGoesBackToTheMenu)
{
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    Campaign.WorldReached = 2;
    StartGame();
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.WorldChoiceScreen);
    Driver().Tap(KeyEscape);
    Driver().Frame();
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_FALSE(ScreenFlags.WorldChoiceScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    Driver().Frames(3);
    EXPECT_TRUE(ScreenFlags.MainMenu) << "the Escape does not end the game too";
}

// Which games offer the choice: only a campaign chosen on the options
// screen with more than one world reached; the three levels, one world, and
// the command line's campaign start at once.
struct OfferCase {
    const char* name;
    bool chosen;
    int reached;
    int commandLineLevel; // 0: none
    bool offered;
    int level;
};

class WorldChoiceOfferTest : public CampaignScreensTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(WorldChoiceOfferTest, TheChoiceComesOnlyWhenThereIsOne)
{
    const OfferCase& c = GetParam();
    Campaign.Unlocked = true;
    Campaign.Chosen = c.chosen;
    Campaign.WorldReached = c.reached;
    if (c.commandLineLevel > 0)
        Driver().PlayCampaign(c.commandLineLevel);
    StartGame();
    EXPECT_EQ(ScreenFlags.WorldChoiceScreen, c.offered);
    EXPECT_EQ(ScreenFlags.PlayScreen, !c.offered);
    if (!c.offered) {
        EXPECT_EQ(Game.Level, c.level);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, WorldChoiceOfferTest,
                         ::testing::Values(OfferCase{"OneWorld", true, 1, 0, false, 1},
                                           OfferCase{"TwoWorlds", true, 2, 0, true, 0},
                                           OfferCase{"AllWorlds", true, 5, 0, true, 0},
                                           OfferCase{"ThreeLevels", false, 4, 0, false, 1},
                                           OfferCase{"CommandLine", true, 4, 27, false, 27}),
                         [](const auto& test) { return std::string(test.param.name); });

// PRACTICE stands on the status panel exactly while a campaign game that
// enters no table is played.
struct PanelCase {
    const char* name;
    bool chosen;
    int commandLineLevel; // 0: none
    bool practice;
};

class PracticePanelTest : public CampaignScreensTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PracticePanelTest, ThePanelSaysPracticeOnlyForAGameOutOfTheTables)
{
    const PanelCase& c = GetParam();
    Campaign.Unlocked = true;
    Campaign.Chosen = c.chosen;
    if (c.commandLineLevel > 0)
        Driver().PlayCampaign(c.commandLineLevel);
    StartGame();
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Campaign.Ranked, !c.practice);
    const int mismatches = TextMismatches("PRACTICE", 63, 9, SmallCellWidth, SmallCellHeight);
    if (c.practice) {
        EXPECT_EQ(mismatches, 0);
    } else {
        EXPECT_GT(mismatches, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, PracticePanelTest,
                         ::testing::Values(PanelCase{"ThreeLevels", false, 0, false},
                                           PanelCase{"CampaignFromTheMenu", true, 0, false},
                                           PanelCase{"CommandLineLevelOne", true, 1, false},
                                           PanelCase{"CommandLineLevelTwo", true, 2, true},
                                           PanelCase{"CommandLineLevelFifty", true, 50, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The furthest world is kept as a campaign game enters it, in the settings
// file; a game of the command line's campaign keeps nothing.
TEST_F(CampaignScreensTest, AWorldEnteredIsKeptAndOffered)
{
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    KeepSettings();
    StartGame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    ClearLevelAt(9);
    EXPECT_EQ(Campaign.WorldReached, 1) << "still in Flora";
    EndTransition();
    ClearLevelAt(10);
    EXPECT_EQ(Campaign.WorldReached, 2);
    EXPECT_EQ(SavedSettings().CampaignWorld, 2);
    EXPECT_NE(ReadFileBytes(SettingsPath()).find("world = 2\n"), std::string::npos);

    // The next New game offers Water.
    BackToMenu();
    StartGame();
    EXPECT_TRUE(ScreenFlags.WorldChoiceScreen);
    EXPECT_EQ(WorldChoiceRowAt(400, WorldRowY(2)), 2);
}

TEST_F(CampaignScreensTest, TheCommandLinesCampaignKeepsNoWorld)
{
    Driver().PlayCampaign(30);
    StartGame();
    ClearLevelAt(30);
    EXPECT_EQ(Campaign.WorldReached, 1);
    EXPECT_EQ(SettingsInForce().CampaignWorld, 1);
}

// A campaign asked for on the command line whose maps cannot be read: the
// card says so before the three levels play, once a run.
class BrokenMapCardTest : public CampaignScreensTest {
protected:
    std::string GameFolder() override
    {
        std::ofstream damaged(Folder().File(LevelFilePath(17)), std::ios::binary | std::ios::app);
        damaged << "#.............................#\n";
        return CampaignScreensTest::GameFolder();
    }
};

TEST_F(BrokenMapCardTest, TheThreeLevelsPlayAfterACardThatSaysWhy)
{
    ASSERT_FALSE(CampaignMapsRead());
    Driver().PlayCampaign(7);
    Driver().Click(400, NewGameY);
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.CampaignCardScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_EQ(CentredTextMismatches("THE CAMPAIGN CANNOT BE PLAYED:", 10), 0);
    EXPECT_EQ(CentredTextMismatches("THE MAP OF LEVEL 17 CANNOT BE READ.", 12), 0);
    EXPECT_EQ(CentredTextMismatches("THE THREE LEVELS ARE PLAYED INSTEAD.", 15), 0);
    Driver().Tap(KeyEnter);
    Driver().Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(ScreenFlags.CampaignCardScreen);
    EXPECT_FALSE(Campaign.Playing);
    EXPECT_EQ(Game.Level, 1);
    EXPECT_EQ(LevelsOfGame(), LastLevel);

    // Said once: the next game starts at once.
    BackToMenu();
    StartGame();
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(ScreenFlags.CampaignCardScreen);
}

struct BrokenLevelCase {
    const char* error;
    int level;
};

class BrokenMapLevelTest : public ::testing::TestWithParam<BrokenLevelCase> {};

TEST_P(BrokenMapLevelTest, TheCardNamesTheLevelOfTheFileNamed)
{
    EXPECT_EQ(BrokenMapLevel(GetParam().error), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Lines, BrokenMapLevelTest,
                         ::testing::Values(BrokenLevelCase{"levels/17.txt:31:1: a row too many", 17},
                                           BrokenLevelCase{"levels/07.txt: missing", 7},
                                           BrokenLevelCase{"/home/u2/games 4/levels/45.txt:2:3: x", 45},
                                           BrokenLevelCase{"levels/.txt: odd", 0},
                                           BrokenLevelCase{"no file named at all", 0}));

} // namespace
