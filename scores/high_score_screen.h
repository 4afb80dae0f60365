#pragma once

#include <cstdint>
#include <string>

// The record check and name entry.
struct HighScoreState {
    bool RecordInserted = false;
    bool NameEntryActive = false;
    int32_t NewRecordIndex = 0;
    std::string TypedName;
    int32_t TypedLength = 0;
};

extern HighScoreState HighScores;

// One frame of the high-score screen.
void DrawHighScoreScreen();

// Inserts the last game's Score in front of the first lower entry.
void CheckForRecord();

// A typed character for the name of a new record.
void TypeNameCharacter(char character);

// Returns the record check to its first state for a new game; a record
// whose name is still pending is first saved with the name typed so far.
void ResetRecordCheckForNewGame();
