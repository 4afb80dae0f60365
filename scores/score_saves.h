#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "scores/score_file.h"

// The saves of the records named on the high-score screen. Each record is
// first kept in a file of its own beside its table (files/kept_changes.h)
// and then merged into the table as the file holds it, under the file's
// lock, on a thread of its own: the frame that asks never waits, neither for
// the disk nor for another copy of the game holding the lock. Whatever save
// of the table gets the lock next (this game's, another copy's, or the next
// start's) takes every record kept beside it in, by the table's own rule.

// Takes a record whose name the player has confirmed (its plain line) into
// the records to save, and saves them (SaveScoreTableInBackground).
void KeepNamedRecord(const std::string& line);
// Saves the shown table's unsaved records (and every record kept beside its
// file) on the writer's thread. A save that failed raises EFCreateError from
// RaiseFailedScoreSave in a later frame.
void SaveScoreTableInBackground();
// The records kept beside the table of `kind` (left by another copy, or by
// an earlier run that could not get the lock), put into the table in memory
// by the table's rule, and a save started that puts them into the file.
void TakeInKeptRecords(ScoreTableKind kind);

// Saves the unsaved records now, merged into the file as it stands, and
// waits for it; on success the table in memory becomes the table written.
// Raises EFCreateError when the file cannot be written; the records are kept.
void SaveUnsavedRecords();
// After a merging save of another frame has written the file, the table in
// memory becomes the table written (which holds what other copies of the
// game saved), once no record of this game is left unsaved. Not while a
// name is being typed: the new entry's place in the table must not move.
void TakeSavedScoreTable();

// Raises EFCreateError for a background save that has failed, once.
void RaiseFailedScoreSave();
// Waits for a background save to finish (after every frame of the headless
// driver, so that its runs repeat).
void WaitForScoreSave();
// As the game ends: every record not yet in its table is saved, waiting for
// another copy's lock at most `most` (less when `hurry` says so, asked every
// few milliseconds: a stop signal). A record that could not be merged in
// that time stays kept beside its table for the next save or start, and
// that is said on standard error. Raises EFCreateError when a save failed
// for another reason and a record could not even be kept.
void FinishScoreSaves(std::chrono::milliseconds most, const std::function<bool()>& hurry = {});
// Waits for a background save to finish and forgets a failure not yet
// reported: the writer as the program starts.
void ResetScoreWriter();
