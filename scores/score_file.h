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

// The tables a player starts from, in plain lines: the one shipped with the
// game (data/scores.sco as the data generator writes it), and the
// campaign's.
const TStringList& StartingScoreLines();
const TStringList& StartingCampaignLines();

// The high-score table: the plain lines the screen works with and the
// scrambled lines as they stand in the file.
struct ScoreTableState {
    TStringList ScoreLines;
    TStringList StoredScoreLines;
    // The records named in this run that are not known to be in the file
    // yet, oldest first. Another copy of the game may have saved its own
    // records meanwhile, so a save puts these into the table as the file
    // holds it then (scores/score_saves.h).
    std::vector<std::string> UnsavedRecords;
    // The table as this game last read it from its file or wrote it there,
    // without the records not saved yet: what a save builds on when the
    // file has gone.
    std::string TableOnDisk;
};

extern ScoreTableState ScoreTable;

// The file the table is read from and saved to: data/scores.sco in the
// folder the game runs in (ScoreFilePath), unless the game was given
// another folder for its data and keeps the table where it was started.
void UseScoreFile(const std::string& path);
// data/campaign.sco beside the table of `scoreFile`.
std::string CampaignScoreFileBeside(const std::string& scoreFile);
const std::string& ScoreFile();

// A table is a few hundred bytes; of a file far bigger, the lines within
// its first MostScoreFileBytes are the table, on load and on save alike.
inline constexpr std::uint64_t MostScoreFileBytes = 64 * 1024;

// Reads data/scores.sco; raises EFOpenError when it is missing or cannot be
// read. An empty file is a table lost, not a table of no entries (no record
// could ever enter it): the game starts from the shipped table, and says so.
// A save cut short before its rename is taken first (RecoverInterruptedSave),
// and the records kept beside the file are put in (scores/score_saves.h).
void LoadScoreTable();

// The campaign keeps a table of its own, data/campaign.sco beside the
// other. ScoreTable is always the table shown (and saved); the other waits.
enum class ScoreTableKind { ThreeLevels, CampaignLevels };
ScoreTableKind ShownScoreTable();
// Swaps the table of `kind` into ScoreTable (nothing when it is there). A
// save of either on its way is not waited for: its result finds its table.
void SwapInScoreTable(ScoreTableKind kind);
// The table of `kind`, shown or waiting, and its file.
ScoreTableState& ScoreTableOf(ScoreTableKind kind);
const std::string& ScoreFileOf(ScoreTableKind kind);
// Reads data/campaign.sco (or the file beside the one UseScoreFile named).
// A missing or empty file is no fault: the campaign starts from a table of
// its own (an empty one is said on standard error) and the first record
// named writes the file. A file that is there and cannot be read is one
// line on standard error and is never saved over.
void LoadCampaignScoreTable();
// Both tables empty, the three-level one shown, the files of the folder the
// game runs in: the tables as the program starts.
void ForgetScoreTables();
// Writes the table as it stands in memory to its file (data/scores.sco, or
// data/campaign.sco while the campaign's is shown); raises EFCreateError
// when it cannot.
void SaveScoreTable();

// Whether `bytes` are a whole table as a save writes it: at least one
// entry, every line a name of at most MaxNameLength characters, a "|" and a
// score, each ended with CR LF.
bool IsWholeScoreTable(const std::string& bytes);

// A save is written to FILE.new and renamed over the file. One cut short
// by a kill or a power cut leaves FILE.new behind: when the table itself is
// missing, empty or damaged and FILE.new is whole, the table is taken from
// it (and that is said); any other FILE.new is stale and goes. Nothing is
// done while another copy of the game holds the file's lock: the FILE.new
// may be its save under way.
void RecoverInterruptedSave(const std::string& path);

// The table of a score file (`fileBytes`) with `records` (plain lines) put
// into it one after another by the table's own rule: in front of the first
// entry with a lower score, the last entry dropping out; a record that beats
// no entry does not get in. An empty table has no entries to beat: then
// `ownTable` (the bytes of the table this game shows) is the table. Returns
// the bytes to write.
std::string MergeRecordsIntoTable(const std::string& fileBytes, const std::vector<std::string>& records,
                                  const std::string& ownTable);

// The same two steps without the disk: the table from the bytes of a score
// file, as LoadScoreTable reads it, and the bytes a save writes (the stored
// lines rebuilt from the plain ones, as a save does).
void LoadScoreTableFromText(const std::string& fileBytes);
void LoadScoreTableFromText(ScoreTableState& table, const std::string& fileBytes);
std::string ScoreTableText();
std::string ScoreTableText(ScoreTableState& table);

// Splits a plain line at its first "|" into name and score text; a line with
// no "|" has an empty name and is all score text.
void SplitScoreLine(const std::string& line, std::string& name, std::string& scoreText);
// The name and the score text of a line by the same rule, without copying
// them: valid while `line` is unchanged.
std::string_view ScoreNameOf(const std::string& line);
std::string_view ScoreTextOf(const std::string& line);
