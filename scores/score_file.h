#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // The records named in this run that are not on disk yet, oldest first.
    // Another copy of the game may have saved its own records meanwhile, so a
    // save puts these into the table as the file holds it then, and a save
    // that fails keeps them for the next one.
    std::vector<std::string> UnsavedRecords;
};

extern ScoreTableState ScoreTable;

// The file the table is read from and saved to: data/scores.sco in the
// folder the game runs in (ScoreFilePath), unless the game was given
// another folder for its data and keeps the table where it was started.
void UseScoreFile(const std::string& path);
// data/campaign.sco beside the table of `scoreFile`.
std::string CampaignScoreFileBeside(const std::string& scoreFile);
const std::string& ScoreFile();

// Reads data/scores.sco; raises EFOpenError when it is missing.
void LoadScoreTable();

// The campaign keeps a table of its own, data/campaign.sco beside the
// other. ScoreTable is always the table shown (and saved); the other waits.
enum class ScoreTableKind { ThreeLevels, CampaignLevels };
ScoreTableKind ShownScoreTable();
// Swaps the table of `kind` into ScoreTable (nothing when it is there).
void SwapInScoreTable(ScoreTableKind kind);
// Reads data/campaign.sco (or the file beside the one UseScoreFile named).
// A missing file is no fault: the campaign starts from a table of its own
// and the first record named writes the file. Raises EFOpenError for a
// file that is there and cannot be read.
void LoadCampaignScoreTable();
// The table a campaign starts from, in plain lines.
const TStringList& StartingCampaignLines();
// Both tables empty, the three-level one shown, the files of the folder the
// game runs in: the tables as the program starts.
void ForgetScoreTables();
// Writes the table as it stands in memory to its file (data/scores.sco, or
// data/campaign.sco while the campaign's is shown); raises EFCreateError
// when it cannot.
void SaveScoreTable();

// The table of a score file (`fileBytes`) with `records` (plain lines) put
// into it one after another by the table's own rule: in front of the first
// entry with a lower score, the last entry dropping out; a record that beats
// no entry does not get in. An empty table has no entries to beat: then
// `ownTable` (the bytes of the table this game shows) is the table. Returns
// the bytes to write.
std::string MergeRecordsIntoTable(const std::string& fileBytes, const std::vector<std::string>& records,
                                  const std::string& ownTable);

// Takes a record whose name the player has confirmed (its plain line) into
// the records to save, and saves them (SaveScoreTableInBackground).
void KeepNamedRecord(const std::string& line);
// Saves the unsaved records now, merged into the file as it stands; on
// success the table in memory becomes the table written. Raises
// EFCreateError when the file cannot be written; the records are kept.
void SaveUnsavedRecords();
// After a merging save of another frame has written the file, the table in
// memory becomes the table written (which holds what other copies of the
// game saved), once no record of this game is left unsaved. Not while a
// name is being typed: the new entry's place in the table must not move.
void TakeSavedScoreTable();

// The same two steps without the disk: the table from the bytes of a score
// file, as LoadScoreTable reads it, and the bytes a save writes (the stored
// lines rebuilt from the plain ones, as a save does).
void LoadScoreTableFromText(const std::string& fileBytes);
std::string ScoreTableText();

// The save of the records named on the high-score screen, merged into the
// file on a thread of its own so that the frame never waits for the disk. A
// save that failed raises EFCreateError from RaiseFailedScoreSave in a later
// frame.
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
