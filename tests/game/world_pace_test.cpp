// What changes from world to world as a campaign game goes on: the snake
// goes quicker in each world, and in Fire embers fall as it goes, each a new
// bad item on open ground, never on a way the snake needs.
#include <array>
#include <cstdlib>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/play_fixture.h"

using namespace test_sheets;

namespace {

// ---- The snake's pace, measured in play ----

struct PaceCase {
    const char* name;
    int level;
    bool campaign;
    int framesPerCell;
};

class WorldPaceTest : public PlayFixture, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(WorldPaceTest, TheSnakeCrossesACellInItsWorldsFrames)
{
    const PaceCase c = GetParam();
    if (c.campaign) {
        ASSERT_TRUE(CampaignMapsRead());
        PlayCampaignThisRun(c.level);
    }
    StartGame();
    if (!c.campaign) {
        Game.Level = c.level;
        BuildPlayfield();
    }
    ASSERT_EQ(Game.Level, c.level);
    Driver().Frame();
    const double start = Snake.HeadX;
    Driver().Tap(KeyArrowLeft);
    // Two whole cells to the left, which every map keeps free: the head
    // stands on the second cell's edge in exactly twice the world's frames,
    // and moves every frame on the way.
    int frames = 0;
    double last = start;
    while (Snake.HeadX > start - 2 * GridCellSize && frames < 100) {
        Driver().Frame();
        ++frames;
        EXPECT_LT(Snake.HeadX, last) << "frame " << frames;
        last = Snake.HeadX;
    }
    EXPECT_EQ(frames, 2 * c.framesPerCell);
    EXPECT_EQ(Snake.HeadX, start - 2 * GridCellSize);
    EXPECT_EQ(FramesPerCell(c.level), c.framesPerCell);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldPaceTest,
                         ::testing::Values(PaceCase{"TheThreeLevels", 1, false, 20},
                                           PaceCase{"TheThirdLevel", 3, false, 20},
                                           PaceCase{"FloraFirst", 1, true, 20},
                                           PaceCase{"FloraLast", 10, true, 20},
                                           PaceCase{"WaterFirst", 11, true, 19},
                                           PaceCase{"WaterLast", 20, true, 19},
                                           PaceCase{"Metal", 25, true, 18},
                                           PaceCase{"Stone", 31, true, 17},
                                           PaceCase{"FireFirst", 41, true, 16},
                                           PaceCase{"FireLast", 50, true, 16}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PlayFixture, AQuickerSnakeStillTurnsOnWholeCells)
{
    // Water, where a cell takes 19 frames: Up pressed as the snake sets off
    // turns it at the first cell's edge, and it goes on up along that column.
    PlayCampaignThisRun(11);
    StartGame();
    Driver().Frame();
    const double startX = Snake.HeadX;
    const double startY = Snake.HeadY;
    Driver().Tap(KeyArrowLeft);
    Driver().Frame();
    Driver().Tap(KeyArrowUp);
    for (int frame = 0; frame < 2 * 19; ++frame)
        Driver().Frame();
    EXPECT_EQ(Snake.HeadX, startX - GridCellSize);
    EXPECT_LT(Snake.HeadY, startY);
    for (int i = 0; i < Snake.SnakeLength; ++i) {
        const SnakeSegment& segment = Snake.Segments[i];
        EXPECT_TRUE(segment.X % GridCellSize == 0 || segment.Y % GridCellSize == 0)
            << "segment " << i << " off the grid at " << segment.X << ", " << segment.Y;
    }
}

// ---- Fire's first level says what falls there ----

class EmberNoticeTest : public PlayFixture {
protected:
    // Mismatched pixels of the notice's two lines, centred over the field on
    // the large font's rows 4 and 5.
    int NoticeMismatches() const
    {
        int wrong = 0;
        int row = 4;
        for (const std::string line : {"FIRE: EMBERS FALL AS YOU GO", "EACH ONE A NEW BAD ITEM"}) {
            const int width = static_cast<int>(line.size()) * LargeCellWidth;
            const double column = static_cast<double>(GridColumns * GridCellSize / 2 - width / 2) / LargeCellWidth;
            wrong += TextMismatches(line, column, row++, LargeCellWidth, LargeCellHeight);
        }
        return wrong;
    }
};

TEST_F(EmberNoticeTest, ShownWhileTheSnakeWaitsOnFiresFirstLevelOnly)
{
    PlayCampaignThisRun(41);
    StartGame();
    Driver().Frame();
    EXPECT_EQ(NoticeMismatches(), 0);
    Driver().Tap(KeyArrowLeft);
    Driver().Frame();
    EXPECT_GT(NoticeMismatches(), 1000) << "gone once the snake sets off";
}

class EmberNoticeElsewhere : public EmberNoticeTest, public ::testing::WithParamInterface<int> {};

TEST_P(EmberNoticeElsewhere, NotShown)
{
    PlayCampaignThisRun(GetParam());
    StartGame();
    Driver().Frame();
    ASSERT_EQ(Game.Level, GetParam());
    EXPECT_GT(NoticeMismatches(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Levels, EmberNoticeElsewhere, ::testing::Values(1, 11, 31, 40, 42, 50));

// ---- Fire's embers, on small fixture fields ----

// A field from rows of text, as the map files draw it: '#' and '=' walls,
// 'o' good items, 'x' bad items, '.' free; unlisted rows are free, with the
// outer wall round it all.
void FieldFrom(const std::vector<std::string>& rows)
{
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column) {
            GridCell& cell = Game.Playfield[row * GridColumns + column];
            const bool border = row == 0 || column == 0 || row == GridRows - 1 || column == GridColumns - 1;
            char c = '.';
            if (static_cast<size_t>(row) < rows.size() && static_cast<size_t>(column) < rows[row].size())
                c = rows[row][column];
            cell.Code = border || c == '#' ? OuterWall : c == '=' ? InnerWall : c == 'o' ? GoodItem
                      : c == 'x'           ? BadItem
                                           : Empty;
        }
}

class EmberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Campaign = {};
        Campaign.Playing = true;
        Game.Level = 41;
        FieldFrom({});
        ResetEmbers();
    }
    void TearDown() override
    {
        Campaign = {};
        Embers = {};
    }

    // Frames of play until an ember falls; -1 if none in `limit` frames.
    int FramesUntilEmber(int head, int limit, int* fell = nullptr)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            const int cell = FallEmber(head, snake_.data());
            if (cell >= 0) {
                if (fell != nullptr)
                    *fell = cell;
                return frame;
            }
        }
        return -1;
    }

    static int Cell(int column, int row) { return row * GridColumns + column; }

    std::array<bool, GridColumns * GridRows> snake_{};
};

TEST_F(EmberTest, AnEmberFallsEveryFourSecondsOnOpenGroundAwayFromTheHead)
{
    const int head = Cell(15, 15);
    int fell = -1;
    EXPECT_EQ(FramesUntilEmber(head, 1000, &fell), EmberFallFrames);
    ASSERT_GE(fell, 0);
    EXPECT_EQ(Game.Playfield[fell].Code, BadItem);
    const int column = fell % GridColumns;
    const int row = fell / GridColumns;
    EXPECT_TRUE(std::abs(column - 15) >= EmberDistanceFromHead || std::abs(row - 15) >= EmberDistanceFromHead)
        << column << ", " << row;
    EXPECT_EQ(FramesUntilEmber(head, 1000), EmberFallFrames) << "and the next as long after";
}

TEST_F(EmberTest, AtMostTwelveToALevelAndAfreshOnTheNext)
{
    for (int k = 0; k < EmbersPerLevel; ++k)
        ASSERT_EQ(FramesUntilEmber(Cell(15, 15), 1000), EmberFallFrames) << "ember " << k;
    EXPECT_EQ(FramesUntilEmber(Cell(15, 15), 5000), -1);
    int bad = 0;
    for (const GridCell& cell : Game.Playfield)
        bad += cell.Code == BadItem;
    EXPECT_EQ(bad, EmbersPerLevel);
    ResetEmbers();
    EXPECT_EQ(FramesUntilEmber(Cell(15, 15), 1000), EmberFallFrames);
}

struct QuietCase {
    const char* name;
    int level;
    bool campaign;
    std::vector<std::string> rows;
    int headColumn, headRow;
};

class NoEmberTest : public EmberTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(NoEmberTest, NoEmberFalls)
{
    const QuietCase& c = GetParam();
    Game.Level = c.level;
    Campaign.Playing = c.campaign;
    FieldFrom(c.rows);
    EXPECT_EQ(FramesUntilEmber(Cell(c.headColumn, c.headRow), 10 * EmberFallFrames), -1);
}

// Narrow ways only: every other row a wall, no cell with eight free
// neighbours.
std::vector<std::string> Corridors()
{
    std::vector<std::string> rows;
    for (int row = 0; row < GridRows; ++row)
        rows.push_back(row % 2 == 0 ? "#=============================" : "#.............................");
    return rows;
}

// Open ground only round the head, within four cells of it; walls
// elsewhere.
std::vector<std::string> OpenOnlyNearTheHead()
{
    std::vector<std::string> rows;
    for (int row = 0; row < GridRows; ++row) {
        std::string line(GridColumns, '=');
        for (int column = 11; column <= 19; ++column)
            if (row >= 11 && row <= 19)
                line[static_cast<size_t>(column)] = '.';
        rows.push_back(line);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Embers, NoEmberTest,
    ::testing::Values(QuietCase{"StoneLastLevel", 40, true, {}, 15, 15},
                      QuietCase{"TheThreeLevelsGame", 3, false, {}, 15, 15},
                      QuietCase{"OnlyNarrowWays", 41, true, Corridors(), 15, 15},
                      QuietCase{"OpenGroundOnlyNearTheHead", 45, true, OpenOnlyNearTheHead(), 15, 15}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EmberTest, NoEmberFallsOnOrBesideTheSnake)
{
    // The snake lies along row 20, far from its head's own square; the
    // embers must keep a cell clear of it.
    for (int column = 1; column < GridColumns - 1; ++column)
        snake_[static_cast<size_t>(Cell(column, 20))] = true;
    for (int k = 0; k < EmbersPerLevel; ++k) {
        int fell = -1;
        ASSERT_EQ(FramesUntilEmber(Cell(3, 3), 1000, &fell), EmberFallFrames);
        const int row = fell / GridColumns;
        EXPECT_TRUE(row < 19 || row > 21) << "ember on row " << row;
    }
}

TEST_F(EmberTest, TheSameLevelPlayedTheSameWaySeesTheSameEmbers)
{
    std::vector<int> first, second;
    for (std::vector<int>* run : {&first, &second}) {
        FieldFrom({});
        ResetEmbers();
        for (int k = 0; k < EmbersPerLevel; ++k) {
            int fell = -1;
            FramesUntilEmber(Cell(15, 15), 1000, &fell);
            run->push_back(fell);
        }
    }
    EXPECT_EQ(first, second);
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u);
}

// Every good item of each Fire map is still reached from the snake's start,
// passing no wall and no bad item, after the level's twelve embers have
// fallen with the head resting at its start.
class FireMapsTest : public ::testing::TestWithParam<int> {};

TEST_P(FireMapsTest, EmbersNeverCutAGoodItemOff)
{
    HeadlessGame game{RunFolder()};
    ASSERT_TRUE(CampaignMapsRead());
    const int level = GetParam();
    Campaign.Playing = true;
    Game.Level = level;
    BuildPlayfield();
    std::array<bool, GridColumns * GridRows> snake{};
    for (int column = 13; column <= 17; ++column)
        snake[static_cast<size_t>(15 * GridColumns + column)] = true;
    // Open ground away from the start: a free cell with eight free
    // neighbours, none of them the waiting snake, five cells from its head.
    bool openGround = false;
    for (int row = 1; row < GridRows - 1; ++row) {
        for (int column = 1; column < GridColumns - 1; ++column) {
            bool open = std::abs(column - 13) >= EmberDistanceFromHead || std::abs(row - 15) >= EmberDistanceFromHead;
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = column - 1; c <= column + 1; ++c)
                    open = open && Game.Playfield[r * GridColumns + c].Code == Empty && !snake[static_cast<size_t>(r * GridColumns + c)];
            openGround = openGround || open;
        }
    }
    int fallen = 0;
    for (int frame = 0; frame < EmbersPerLevel * EmberFallFrames; ++frame)
        fallen += FallEmber(15 * GridColumns + 13, snake.data()) >= 0;
    // Where the ways are all narrow, no ember can fall without closing one.
    EXPECT_EQ(fallen > 0, openGround);
    EXPECT_LE(fallen, EmbersPerLevel);

    std::vector<bool> seen(GridColumns * GridRows, false);
    std::queue<int> next;
    next.push(15 * GridColumns + 13);
    seen[15 * GridColumns + 13] = true;
    while (!next.empty()) {
        const int cell = next.front();
        next.pop();
        const int column = cell % GridColumns;
        const int row = cell / GridColumns;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int c = column + step[0];
            const int r = row + step[1];
            const int to = r * GridColumns + c;
            if (c < 0 || r < 0 || c >= GridColumns || r >= GridRows || seen[static_cast<size_t>(to)])
                continue;
            const int code = Game.Playfield[to].Code;
            if (code == OuterWall || code == InnerWall || code == BadItem)
                continue;
            seen[static_cast<size_t>(to)] = true;
            next.push(to);
        }
    }
    for (int cell = 0; cell < GridColumns * GridRows; ++cell) {
        if (Game.Playfield[cell].Code == GoodItem) {
            EXPECT_TRUE(seen[static_cast<size_t>(cell)])
                << "level " << level << ": the good item at " << cell % GridColumns << ", " << cell / GridColumns;
        }
    }
    Campaign = {};
    Embers = {};
}

INSTANTIATE_TEST_SUITE_P(Fire, FireMapsTest, ::testing::Range(41, 51));

TEST(FireEmbers, FallOnMostOfFiresLevels)
{
    HeadlessGame game{RunFolder()};
    ASSERT_TRUE(CampaignMapsRead());
    Campaign.Playing = true;
    std::array<bool, GridColumns * GridRows> snake{};
    int levelsWithEmbers = 0;
    for (int level = 41; level <= 50; ++level) {
        Game.Level = level;
        BuildPlayfield();
        bool fell = false;
        for (int frame = 0; frame < EmberFallFrames && !fell; ++frame)
            fell = FallEmber(15 * GridColumns + 13, snake.data()) >= 0;
        levelsWithEmbers += fell;
    }
    EXPECT_GE(levelsWithEmbers, 8);
    Campaign = {};
    Embers = {};
}

} // namespace
