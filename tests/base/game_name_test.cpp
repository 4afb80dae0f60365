#include <gtest/gtest.h>

#include <string>

#include "base/game_name.h"

namespace {

// The layers below the shell say the game's name as the shell gave it, and
// never one of their own.
TEST(GameName, EveryMessageBeginsWithTheNameTheShellGave)
{
    const std::string title = GameTitle();
    const std::string program = GameProgram();
    EXPECT_EQ(title, "Corvanel") << "the test program names the game as main does";
    EXPECT_EQ(program, "corvanel");

    NameTheGame("Another Game", "another-game");
    ::testing::internal::CaptureStderr();
    SayOnStandardError("data/scores.sco: Permission denied");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "another-game: data/scores.sco: Permission denied\n");
    EXPECT_EQ(GameTitle(), "Another Game");
    NameTheGame(title, program);
}

} // namespace
