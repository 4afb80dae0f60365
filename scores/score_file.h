#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/string_list.h"
#include "core/game_files.h"

// The byte every character of the score file is XORed with. No character of
// a plain line (A to Z, digits, space, "|", "-", and codes 92 to 96) turns
// into 0, 10 or 13 with it.
inline constexpr uint8_t ScoreKey = 0xA7;

// XORs every character with ScoreKey; applied twice it gives the line back.
std::string ScrambleLine(const std::string& line);

// The high-score table: the plain lines the screen works with and the
// scrambled lines as they stand in the file.
struct ScoreTableState {
    TStringList ScoreLines;
    TStringList StoredScoreLines;
};

extern ScoreTableState ScoreTable;

// The file the table is read from and saved to: data/scores.sco in the
// folder the game runs in (ScoreFilePath), unless the game was given
// another folder for its data and keeps the table where it was started.
void UseScoreFile(const std::string& path);
const std::string& ScoreFile();

// Reads data/scores.sco; raises EFOpenError when it is missing.
void LoadScoreTable();
// Writes the table to data/scores.sco; raises EFCreateError when it cannot.
void SaveScoreTable();

// The same two steps without the disk: the table from the bytes of a score
// file, as LoadScoreTable reads it, and the bytes a save writes (the stored
// lines rebuilt from the plain ones, as a save does).
void LoadScoreTableFromText(const std::string& fileBytes);
std::string ScoreTableText();

// The same save for a record named on the high-score screen, written on a
// thread of its own so that the frame never waits for the disk. A save that
// failed raises EFCreateError from RaiseFailedScoreSave in a later frame.
void SaveScoreTableInBackground();
// Raises EFCreateError for a background save that has failed, once.
void RaiseFailedScoreSave();
// Waits for a background save to finish (before the program ends, and
// after every frame of the headless driver, so that its runs repeat).
void WaitForScoreSave();
// Waits for a background save to finish and forgets a failure not yet
// reported: the writer as the program starts.
void ResetScoreWriter();

// Splits a plain line at its first "|" into name and score text; a line with
// no "|" has an empty name and is all score text.
void SplitScoreLine(const std::string& line, std::string& name, std::string& scoreText);
// The name and the score text of a line by the same rule, without copying
// them: valid while `line` is unchanged.
std::string_view ScoreNameOf(const std::string& line);
std::string_view ScoreTextOf(const std::string& line);
