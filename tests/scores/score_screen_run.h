#pragma once

// A run folder of a test's own for the high-score screen: the generated
// pictures, sounds and music linked in, the text files copied, and a score
// table of the test's choosing, so that saves never touch the shared data.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/back_buffer.h"
#include "tools/headless/headless_game.h"

class ScoreScreenRun {
public:
    // Builds the folder and starts the game in it, past the intro.
    explicit ScoreScreenRun(const std::vector<std::string>& table);
    ~ScoreScreenRun();

    HeadlessGame& Game() { return *game_; }
    std::filesystem::path Folder() const { return folder_; }

    // The plain lines of data/scores.sco as it stands now.
    std::vector<std::string> FileLines() const;
    std::string FileBytes() const;

    // The high-score screen as the end of a game leaves it: its flag alone,
    // and `score` as the last game's Score.
    void ShowHighScores(int32_t score);

    // Clicks main-menu entry `entry` (0 new game, 1 high scores) and runs
    // that frame.
    void ClickMenuEntry(int entry);

private:
    std::filesystem::path folder_;
    std::unique_ptr<HeadlessGame> game_;
};

// The scrambled file bytes of plain lines, each followed by CR LF.
std::string ScoreFileBytes(const std::vector<std::string>& lines);

// Large text in the cells where the table expects it, stretched glyph by
// glyph from the font sheet by the font's cell rules: cell (c, r) starts at
// pixel (14c + 1, 21r + 1). Characters without a glyph take no cell.
void DrawExpectedText(BackBuffer& target, const std::string& text, int column, int row);
// The same, ending at `lastColumn` and drawn from the last character back,
// not upper-cased.
void DrawExpectedRightAligned(BackBuffer& target, const std::string& text, int lastColumn, int row);

// Pixels that differ between two frames.
int Differences(const BackBuffer& a, const BackBuffer& b);
