#pragma once

#include <cstdint>
#include <string>

#include "scores/score_file.h"

// A new record and its name: whether the last game's score got into the
// table (ScoreTable), at which row, and the name typed for it.
struct NameEntryState {
    bool RecordInserted = false;
    bool NameEntryActive = false;
    int32_t NewRecordIndex = 0;
    std::string TypedName;
    int32_t TypedLength = 0;
    // A pad names a record the arcade way: a letter under the cursor, cycled
    // and taken. It shows once a pad has been used for the name.
    bool PadLetterShown = false;
    int32_t PadLetter = 0;      // its place in the pad's letters, a to z then space
    int32_t PadLetterFrames = 0; // frames since it last changed, for its blinking
};

extern NameEntryState NameEntry;

// The last game, as the table judges its score (Game.Score): the table of
// its kind, and whether it may enter one at all (a campaign game begun past
// the first level never does).
struct LastGame {
    ScoreTableKind Table = ScoreTableKind::ThreeLevels;
    bool Ranked = true;
};

// One frame of the high-score screen, with the record check of `lastGame`.
void HighScoreStep(const LastGame& lastGame);

// Inserts the last game's score (Game.Score) in front of the first lower entry.
void CheckForRecord();

// A typed character for the name of a new record, taken only on the
// high-score screen while a name is entered.
void TypeNameCharacter(char character);

// A record still being named is saved with the name as typed (an empty
// name as Enter pressed at once saves it): the player leaves the table, or
// the game ends.
void SavePendingRecord();

// The pad's name entry: the letter under the cursor goes `step` places on
// through a to z and space (round from the end to the start), and is taken
// into the name as if it were typed. The first use of either only shows the
// letter, an A.
void CyclePadLetter(int step);
void TakePadLetter();

// Returns the record check to its first state for a new game; a record
// whose name is still pending is first saved with the name typed so far.
void ResetRecordCheckForNewGame();

// The screen shows the table of `kind` from now on. A record whose name is
// still pending in the other table is first saved with the name typed so
// far, as a new game does.
void ShowScoreTableOf(ScoreTableKind kind);
