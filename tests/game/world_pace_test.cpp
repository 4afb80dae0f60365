// What changes from world to world as a campaign game goes on: the snake
// goes quicker in each world.
#include <string>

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

} // namespace
