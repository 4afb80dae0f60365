// Replays: input scripts played against the real game, frame by frame, with
// the hash of every frame compared to the checked-in one, and beside it a
// line of the game's state (screens, level, score, lives, head cell, snake
// length) that says what a changed frame changed. A changed hash is a
// question to answer (what changed on the screen, and should it have?), not
// a file to regenerate blindly. To record the hashes of a new or a knowingly
// changed script, run with CORVANEL_RECORD_REPLAYS=1 and review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_support.h"
#include "tools/headless/headless_game.h"
#include "tools/headless/input_script.h"
#include "tools/headless/state_line.h"

namespace fs = std::filesystem;

namespace {

fs::path ReplayFolder()
{
    return fs::path(SourceFolder()) / "tests/replays";
}

std::vector<std::string> ScriptNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ReplayFolder() / "scripts"))
        if (entry.path().extension() == ".script")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PlayAndHash(const std::string& name)
{
    std::ifstream in(ReplayFolder() / "scripts" / (name + ".script"));
    const InputScript script = ParseInputScript(in);
    // Each replay starts from the shipped data in a private folder, so that a
    // saved record does not change the next replay.
    RunFolderCopy folder;
    std::vector<std::string> lines;
    HeadlessGame::Options options;
    options.hashFrames = true;
    HeadlessGame game(folder.Path(), options);
    PlayScript(game, script, 0, [&](int frame, const std::vector<std::string>&) {
        lines.push_back(FrameLine(frame, game.FrameHash(), GameStateLine()));
    });
    return lines;
}

// The first line where a replay left its recording, both ways, or nothing
// when every line matches: the frame, its hash and the game's state as
// recorded and as played now.
std::string FirstDifference(const std::vector<std::string>& recorded, const std::vector<std::string>& played)
{
    const size_t common = std::min(recorded.size(), played.size());
    for (size_t i = 0; i < common; ++i) {
        if (recorded[i] != played[i])
            return "first differing line:\n  recorded: " + recorded[i] + "\n  played:   " + played[i];
    }
    if (recorded.size() == played.size())
        return "";
    const bool shorter = played.size() < recorded.size();
    return "the replay ran " + std::to_string(played.size()) + " frames, the recording has " +
           std::to_string(recorded.size()) + "; the first line " + (shorter ? "not played" : "not recorded") +
           ": " + (shorter ? recorded[common] : played[common]);
}

} // namespace

// What a failing replay says: the first line that differs, as recorded and as
// played, so that the state beside the hash tells what changed.
TEST(ReplayDifference, NamesTheFirstDifferingLineBothWays)
{
    const std::vector<std::string> recorded = {
        "0 1111111111111111  menu level 0 score 0 lives 0 head 13,15 length 5",
        "1 2222222222222222  play level 1 score 0 lives 3 head 13,15 length 5",
        "2 3333333333333333  play level 1 score 10 lives 3 head 12,15 length 6",
    };
    struct Case {
        const char* What;
        std::vector<std::string> Played;
        std::string Said;
    };
    const Case cases[] = {
        {"the same", recorded, ""},
        {"a changed score",
         {recorded[0], recorded[1], "2 4444444444444444  play level 1 score 20 lives 3 head 12,15 length 6"},
         "first differing line:\n  recorded: " + recorded[2] +
             "\n  played:   2 4444444444444444  play level 1 score 20 lives 3 head 12,15 length 6"},
        {"a frame too few", {recorded[0], recorded[1]},
         "the replay ran 2 frames, the recording has 3; the first line not played: " + recorded[2]},
        {"a frame too many", {recorded[0], recorded[1], recorded[2], "3 5555555555555555  quit level 1"},
         "the replay ran 4 frames, the recording has 3; the first line not recorded: 3 5555555555555555  quit level 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstDifference(recorded, c.Played), c.Said) << c.What;
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, EveryFrameMatchesItsRecordedHash)
{
    const std::string name = GetParam();
    const std::vector<std::string> actual = PlayAndHash(name);
    const fs::path expectedPath = ReplayFolder() / "expected" / (name + ".hashes");
    if (std::getenv("CORVANEL_RECORD_REPLAYS") != nullptr) {
        fs::create_directories(expectedPath.parent_path());
        std::ofstream out(expectedPath);
        for (const auto& line : actual)
            out << line << '\n';
        ASSERT_TRUE(out.flush()) << "cannot write " << expectedPath;
        GTEST_SKIP() << "recorded " << expectedPath;
    }
    std::ifstream in(expectedPath);
    ASSERT_TRUE(in) << "no recorded hashes at " << expectedPath << " (record them with CORVANEL_RECORD_REPLAYS=1)";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    EXPECT_EQ(FirstDifference(expected, actual), "") << "in the replay " << name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Replay, testing::ValuesIn(ScriptNames()),
                         [](const testing::TestParamInfo<std::string>& test) {
                             std::string name = test.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

namespace {

std::vector<std::string> RecordedLines(const std::string& name, size_t first, size_t last)
{
    std::ifstream in(ReplayFolder() / "expected" / (name + ".hashes"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() <= last)
        return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

} // namespace

// The pad game steers the keyboard game's route with the d-pad on the same
// frames: from its first frame of play to the one before it leaves for the
// table, every frame is the keyboard game's, as both replays recorded them.
TEST(PadReplay, ThePadGameIsTheKeyboardGameFrameForFrame)
{
    constexpr size_t FirstPlayFrame = 5;
    constexpr size_t LastPlayFrame = 3057;
    const std::vector<std::string> keys = RecordedLines("record_saved", FirstPlayFrame, LastPlayFrame);
    const std::vector<std::string> pad = RecordedLines("pad_game", FirstPlayFrame, LastPlayFrame);
    ASSERT_EQ(keys.size(), LastPlayFrame - FirstPlayFrame + 1);
    EXPECT_TRUE(keys == pad) << "the pad game's frames differ from the keyboard game's";
}
