// Damaged files: pictures, sounds and music that cannot be read, and score
// tables full of rubbish. Nothing crashes, every screen can still be
// visited, and a record saved afterwards writes a table that reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "files/string_list_file.h"
#include "game/playfield.h"
#include "platform/application.h"
#include "robustness/screen_tour.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The binary mode matters because the tests compare line ends byte for byte, and a text stream may
// translate CR LF on some platforms. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The generator is seeded with a fixed number, so the same size and seed give the same bytes in
// every run and a failing case can be repeated.
std::string Garbage(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// The names come back relative to the run folder, for example starting with "images/", so that
// they can be handed straight to RunFolderCopy::File. The walk is finished before the caller
// rewrites a file.
std::vector<std::string> FilesUnder(const std::string& root, const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root).string());
    return files;
}

using Damage = std::string (*)(const std::string& original);

// The damage is a plain function pointer, so the lambdas in the table must capture nothing; what
// they need comes in as the original bytes.
struct AssetDamage {
    const char* name;
    const char* folder;
    Damage damage;
};

// Garbage keeps the original length, so only the content is wrong, while truncation keeps a
// correct beginning: a sound of 900 bytes is cut to its first 300. substr stops at the end of a
// shorter file instead of failing.
const AssetDamage AssetDamages[] = {
    {"pictures_truncated", "images", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"pictures_garbage", "images", [](const std::string& b) { return Garbage(b.size(), 1); }},
    {"pictures_header_only", "images", [](const std::string& b) { return b.substr(0, 54); }},
    {"sounds_truncated", "sounds", [](const std::string& b) { return b.substr(0, b.size() / 3); }},
    {"sounds_garbage", "sounds", [](const std::string& b) { return Garbage(b.size(), 2); }},
    {"music_garbage", "music", [](const std::string& b) { return Garbage(b.size(), 3); }},
    {"music_truncated", "music", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
};

} // namespace

class DamagedAssets : public testing::TestWithParam<AssetDamage> {};

TEST_P(DamagedAssets, EveryScreenStillWorks)
{
    RunFolderCopy folder;
    // All the damage is done before the game is built on this folder, so start-up already meets
    // the damaged files.
    for (const std::string& file : FilesUnder(folder.Path(), GetParam().folder))
        WriteBytes(folder.File(file), GetParam().damage(ReadBytes(folder.File(file))));
    HeadlessGame game(folder.Path());
    EXPECT_TRUE(Application.ShownErrors.empty());
    const TourResult tour = PlayEveryScreen(game);
    // The frame count shows that the tour ran through to its own Exit; a game that stopped early
    // would give a smaller number.
    EXPECT_EQ(tour.frames, EveryScreenFrames);
    EXPECT_TRUE(tour.EveryScreenShown());
}

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedAssets, testing::ValuesIn(AssetDamages),
                         [](const testing::TestParamInfo<AssetDamage>& test) { return std::string(test.param.name); });

TEST(DamagedAssets, APictureOfAnotherDepthOnlyLosesThatPicture)
{
    RunFolderCopy folder;
    // The fixture is a valid 4 by 4 picture with 32 bits a pixel, hence the 16 colours. It
    // replaces the menu items alone, so the intro and the font checked below must still load.
    WriteBytes(folder.File(FileOf(GamePicture::MenuItems).Path), ReadBytes(WriteBmpFixture("deep.bmp", 4, 4, std::vector<Colour>(16, {200, 10, 10}), 32)));
    HeadlessGame game(folder.Path());
    EXPECT_FALSE(Assets.Intro.Empty());
    EXPECT_FALSE(Assets.Font.Empty());
    const TourResult tour = PlayEveryScreen(game);
    EXPECT_EQ(tour.frames, EveryScreenFrames);
}

namespace {

// Each line is scrambled by itself and the line end is added unscrambled, so the table's line
// structure stays visible in the file.
std::string Scrambled(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += ScrambleLine(line) + end;
    return bytes;
}

// The content is built by a function called from the test, so the very large tables take memory
// only while their own case runs.
struct ScoreDamage {
    const char* name;
    std::string (*bytes)();
};

// In nul_bytes the length 2 is needed: built from the literal alone, the string would stop at its
// first zero byte and be empty. EVE's score in non_numeric_scores is a number, but too large for a
// 32-bit int.
const ScoreDamage ScoreDamages[] = {
    // One entry a new record can beat (no rubbish ever is), then rubbish,
    // whose first byte 0 ends the table.
    {"garbage_bytes", [] { return Scrambled({"LAST|1"}) + Garbage(3000, 4); }},
    {"one_mebibyte_line", [] { return Scrambled({"LONG|" + std::string(1 << 20, '7'), "ACE|100"}); }},
    {"nul_bytes", [] { return Scrambled({"ACE|900", "BOB|800"}) + std::string("\0\0", 2) + Scrambled({"CY|700"}); }},
    {"hundred_thousand_lines",
     [] {
         std::vector<std::string> lines;
         // Counting down writes the best score first: P0|100000, then P999|99999, and at the end
         // P1|1. The names repeat after a thousand lines, the scores do not.
         for (int i = 100000; i > 0; --i) {
             std::ostringstream line;
             line << "P" << i % 1000 << "|" << i;
             lines.push_back(line.str());
         }
         return Scrambled(lines);
     }},
    {"non_numeric_scores", [] { return Scrambled({"ACE|lots", "BOB|12x", "|", "CY", "DEE|-", "EVE|99999999999", "FAY|300"}); }},
    {"empty_lines", [] { return std::string("\r\n\r\n") + Scrambled({"ACE|500"}) + "\n\r\r\n"; }},
};

} // namespace

class DamagedScores : public testing::TestWithParam<ScoreDamage> {};

TEST_P(DamagedScores, TheScreensWorkAndARecordSavesAReadableTable)
{
    RunFolderCopy folder;
    WriteBytes(folder.File(ScoreFilePath), GetParam().bytes());
    {
        // This game lives in its own block so that it is gone before the second one starts on the
        // same folder and reads whatever table the tour left.
        HeadlessGame game(folder.Path());
        EXPECT_TRUE(Application.ShownErrors.empty());
        const TourResult tour = PlayEveryScreen(game);
        EXPECT_EQ(tour.frames, EveryScreenFrames);
        EXPECT_TRUE(tour.EveryScreenShown());
    }

    HeadlessGame game(folder.Path());
    // Taken after loading, this counts the entries that survived the damage. It may be zero, which
    // the last checks allow for.
    const int entries = ScoreTable.ScoreLines.Count();
    game.Tap(KeySpace);
    game.Frames(3);
    // A game that scored more than anything in the table ends on its screen.
    Game.Score = 2000000000;
    // Setting the flags by hand goes from the menu to the high-score screen without playing; the
    // frame after it lets the screen notice the score before any letter is typed.
    ScreenFlags.MainMenu = false;
    ScreenFlags.HighScoreScreen = true;
    game.Frame();
    game.Type("zed");
    game.Frames(5);
    game.Tap(KeyEnter);
    game.Frames(2);
    ASSERT_TRUE(Application.ShownErrors.empty()) << Application.ShownErrors[0];

    TStringList saved;
    LoadStringList(saved, folder.File(ScoreFilePath));
    // A record pushes an entry out instead of making the table longer, so the count must equal the
    // one taken before it.
    ASSERT_EQ(saved.Count(), entries) << "the table keeps its number of entries";
    bool found = false;
    for (int i = 0; i < saved.Count(); ++i) {
        // Scrambling a line a second time gives the plain text back, so the same function serves
        // to read the saved entries.
        EXPECT_EQ(ScrambleLine(saved[i]), ScoreTable.ScoreLines[i]) << "entry " << i << " reads back as it was saved";
        found |= ScrambleLine(saved[i]) == "ZED|2000000000";
    }
    // With no entries there is nothing to beat, so the record must then be absent from the file,
    // not merely optional.
    EXPECT_EQ(found, entries > 0) << "the record is in the saved table";
    EXPECT_EQ(ReadBytes(folder.File(ScoreFilePath)), saved.Text()) << "every line ends with CR LF";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedScores, testing::ValuesIn(ScoreDamages),
                         [](const testing::TestParamInfo<ScoreDamage>& test) { return std::string(test.param.name); });
