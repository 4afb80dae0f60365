// The headless driver's script lines for the pad, the focus, the Pause key
// and the campaign's worlds reached: what reads, and what is refused with the
// line's number.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/campaign.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"
#include "tools/headless/input_script.h"

namespace {

// Reads the script from a string, so a case needs no file on disk. What the parser throws on a
// refused line passes through to the caller.
InputScript Parse(const std::string& text)
{
    std::istringstream in(text);
    return ParseInputScript(in);
}

TEST(InputScriptLines, PadFocusAndPauseLinesRead)
{
    const InputScript script = Parse("0 pad attach\n"
                                     "1 pad press a\n"
                                     "2 pad release start\n"
                                     "3 pad axis leftx -20000\n"
                                     "4 pad detach\n"
                                     "5 focus out\n"
                                     "6 focus in\n"
                                     "7 tap pause\n");
    // Stops the test here on a wrong count, since the indexes below would otherwise run past the
    // end.
    ASSERT_EQ(script.commands.size(), 8u);
    EXPECT_EQ(script.commands[1].verb, "pad");
    // The frame number and the verb are split off, and the remaining words stay as text: -20000 is
    // still a string here.
    EXPECT_EQ(script.commands[3].args, (std::vector<std::string>{"axis", "leftx", "-20000"}));
    EXPECT_EQ(script.commands[5].args, (std::vector<std::string>{"out"}));
    EXPECT_EQ(script.lastFrame, 7);
}

TEST(InputScriptLines, TheWorldsReachedAreSetAsASettingsFileWould)
{
    const InputScript script = Parse("0 reached 3\n1 end\n");
    ASSERT_EQ(script.commands.size(), 2u);
    HeadlessGame game(RunFolder());
    // No frame is run after this, so the campaign must change within the call itself.
    ApplyScriptInput(game, script.commands[0]);
    EXPECT_TRUE(Campaign.Unlocked);
    EXPECT_TRUE(Campaign.Chosen);
    EXPECT_EQ(Campaign.WorldReached, 3);
    EXPECT_EQ(WorldsToStartFrom(), 3);
}

class RefusedLine : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedLine, IsRefusedWithItsLineNumber)
{
    try {
        Parse(std::string("0 pad attach\n") + GetParam() + "\n");
        FAIL() << "read: " << GetParam();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

// The lines have a word missing, a word too many, an unknown name, or a word where a number
// belongs, as in "1 reached far".
INSTANTIATE_TEST_SUITE_P(InputScriptLines, RefusedLine,
                         ::testing::Values("1 pad", "1 pad jump", "1 pad attach now", "1 pad press",
                                           "1 pad press z", "1 pad release a b", "1 pad axis leftx",
                                           "1 pad axis nose 3", "1 pad axis leftx far", "1 focus",
                                           "1 focus sideways", "1 reached", "1 reached far", "1 reached 2 3"));

} // namespace
