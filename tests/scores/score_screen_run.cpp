/*
 * Runs the real game without a window in a private copy of the run folder, and supplies the
 * expected values to compare it with. The constructor lays out the folder and score file before it
 * starts the game; tests then drive the screen through flags and clicks, and read the saved table
 * back from disk. Scrambling and glyph drawing are done here separately from the game's own code,
 * so a fault there does not repeat itself in the expected bytes or frames.
 */
#include "score_screen_run.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/game_files.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "platform/key_codes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Serves both directions, as XOR undoes itself: ScoreFileBytes scrambles with it and FileLines
// reads back with it.
std::string Scramble(const std::string& plain)
{
    std::string out;
    for (char c : plain)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c) ^ 0xA7));
    return out;
}

std::string TestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '-';
    return name;
}

// Glyphs are looked up in the font sheet's alphabet itself, so that the
// expected frames do not lean on the writer's own table.
void DrawGlyph(BackBuffer& target, char c, int column, int row)
{
    // The character must be in the alphabet, or strchr returns null and the index is meaningless;
    // callers ask HasGlyph first. Index 2 takes its glyph from x = 41 on the sheet.
    const int k = static_cast<int>(std::strchr(FontAlphabet, c) - FontAlphabet);
    target.StretchCopy(Assets.Font, Rect{20 * k + 1, 1, 20 * k + 20, 30},
                       Rect{14 * column + 1, 21 * row + 1, 14 * column + 15, 21 * row + 22});
}

bool HasGlyph(char c)
{
    // strchr also finds the terminating zero, so '\0' has to be ruled out by itself.
    return c != '\0' && std::strchr(FontAlphabet, c) != nullptr;
}

} // namespace

ScoreScreenRun::ScoreScreenRun(const std::vector<std::string>& table)
{
    folder_ = fs::path(TempFolder()) / ("run-" + TestName());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");
    const fs::path shared = RunFolder();
    for (const char* name : {"images", "sounds", "music"})
        LinkFixture((shared / name).string(), (folder_ / name).string());
    // Copied rather than linked, so that a write by the game stays in this folder. The shared
    // score file is left out because the test's own table takes its place. copy_file fails on a
    // folder, so the shared data may hold plain files only.
    for (const auto& entry : fs::directory_iterator(shared / "data"))
        if (entry.path().filename() != "scores.sco")
            fs::copy_file(entry.path(), folder_ / "data" / entry.path().filename());
    // The stream is a temporary and closes here, so the table is complete on disk before the game
    // starts.
    std::ofstream(folder_ / "data" / "scores.sco", std::ios::binary) << ScoreFileBytes(table);

    game_ = std::make_unique<HeadlessGame>(folder_.string());
    game_->Tap(KeySpace);
    game_->Frames(2);
}

ScoreScreenRun::~ScoreScreenRun()
{
    // The game goes first, while its folder still exists. Errors in the removal are dropped, since
    // a destructor must not throw.
    game_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string ScoreScreenRun::FileBytes() const
{
    std::ifstream file(folder_ / "data" / "scores.sco", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScoreScreenRun::FileLines() const
{
    std::vector<std::string> lines;
    const std::string bytes = FileBytes();
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // A last line without CR LF is kept but marked, so a comparison with the expected
            // lines fails and shows why.
            lines.push_back("(no CR LF) " + Scramble(bytes.substr(start)));
            break;
        }
        lines.push_back(Scramble(bytes.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

void ScoreScreenRun::ShowHighScores(int32_t score)
{
    // Fresh flags come first, so that no other screen stays on. No frame is run here; the caller
    // does that. Score needs the leading :: because the member Game() hides the global.
    ScreenFlags = {};
    ScreenFlags.IntroScreen = false; // on in a fresh set of flags
    ScreenFlags.HighScoreScreen = true;
    ::Game.Score = score;
}

void ScoreScreenRun::ClickMenuEntry(int entry)
{
    // Entries lie 70 pixels apart, so entry 1 is clicked at y = 160.
    game_->Click(400, 90 + 70 * entry);
    game_->Frame();
}

std::string ScoreFileBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += Scramble(line) + "\r\n";
    return bytes;
}

void DrawExpectedText(BackBuffer& target, const std::string& text, int column, int row)
{
    for (char c : text) {
        // The cast keeps toupper defined for bytes above 0x7F, which may be negative as plain
        // char.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (HasGlyph(upper))
            DrawGlyph(target, upper, column++, row);
    }
}

void DrawExpectedRightAligned(BackBuffer& target, const std::string& text, int lastColumn, int row)
{
    // "350" with lastColumn 20 puts '0' at 20, '5' at 19 and '3' at 18.
    int column = lastColumn;
    for (auto it = text.rbegin(); it != text.rend(); ++it)
        if (HasGlyph(*it))
            DrawGlyph(target, *it, column--, row);
}

int Differences(const BackBuffer& a, const BackBuffer& b)
{
    int count = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                ++count;
    return count;
}
