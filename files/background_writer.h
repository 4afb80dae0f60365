#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "files/safe_file.h"
#include "files/worker_queue.h"

// Writes files on a thread of its own (a WorkerQueue), the safe way
// (WriteFileReplacing: a new file, flushed to disk, renamed over the old
// one), so that the frame that asks for a write never waits for the disk or
// for another copy of the game. Writes are done one at a time in the order
// asked.
//
// A merging write (StartMerging) is for a file that another copy of the game
// may save as well: it keeps its change beside the file first
// (files/kept_changes.h), then under the file's lock reads the file as it
// stands, builds the new content from it and from every change kept beside
// it, and replaces it (ReplaceFileMerged). While the game runs, a merging
// write waits for the lock as long as another copy holds it; as the game
// ends, FinishWithin bounds that wait, and what could not be merged stays
// kept beside the file for the next save or start.
class BackgroundFileWriter {
public:
    // `onFailure`, when given, is called with the path of every write that
    // failed and the reason, on the writer's thread.
    using FailureReport = std::function<void(const std::string& path, const std::string& reason)>;
    explicit BackgroundFileWriter(FailureReport onFailure = {}) : onFailure_(std::move(onFailure)) {}
    ~BackgroundFileWriter() { Wait(); }
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Creates the file's folder first when it is missing (off by default:
    // the score table's folder comes with the game).
    bool CreateMissingFolder = false;

    // A write asked for while an earlier one of the same file still waits
    // its turn takes that one's place, since only the newest content
    // matters.
    void Start(const std::string& path, std::string bytes);

    // What became of a merging write.
    struct Outcome {
        SaveResult Result = SaveResult::Saved;
        std::string Written;  // the bytes on disk, when saved
        std::string KeptPath; // where its change was kept beside the file; empty when it was not
        std::string Failure;  // why it was not saved
    };
    struct MergingWrite {
        // Asked first, on the writer's thread: a reason not to touch the file
        // at all (a file the player made read-only), or an empty one.
        std::function<std::string()> Refusal;
        // Kept beside the file before the save, when not empty; it ends with
        // a line end.
        std::string Change;
        // Called once the change is kept (on the thread that keeps the
        // changes, which never waits for a lock), with the path it is kept
        // in, or an empty one when it could not be kept.
        std::function<void(const std::string& keptPath)> OnKept;
        MergeFile Merge;
        std::uint64_t MostBytes = std::numeric_limits<std::uint64_t>::max();
        // Called on the writer's thread once the write is done or has failed.
        std::function<void(const Outcome&)> OnDone;
        // Whether this write takes the place of a merging write of the same
        // file still waiting its turn: right when its merge carries all the
        // older one would have written.
        bool ReplacesWaiting = false;
    };
    void StartMerging(const std::string& path, MergingWrite write);

    // Waits until every write asked for has finished.
    void Wait();
    // Waits until every write asked for has finished, giving another copy's
    // lock at most `most` in all (less when `hurry`, asked every few
    // milliseconds, says so): a write still waiting for the lock then
    // fails with LockBusy. False when the writes are still not done a
    // moment after that (a disk that does not answer).
    bool FinishWithin(std::chrono::milliseconds most, const std::function<bool()>& hurry = {});

    // The path of a finished write that failed, once; empty when none did.
    // A write that found the lock busy as the game ended is not among them:
    // its owner was told through OnDone.
    std::string TakeFailedPath();
    // The same, with the reason the system gave for it.
    std::string TakeFailedPath(std::string& reason);

private:
    struct Job {
        std::string path;
        std::string bytes;
        MergingWrite merging; // when it has a merge, the bytes come from it
        std::shared_future<std::string> kept; // where its change was kept, once it is
    };
    void Queue(Job job, bool replacesWaiting);
    void Write(Job& job);
    bool GiveUpWaiting() const;

    FailureReport onFailure_;
    std::mutex mutex_; // guards the failure below
    std::string failedPath_;
    std::string failure_;
    // The moment a wait for a lock ends (steady clock ticks): never, but
    // while the writes are being finished.
    std::atomic<std::int64_t> giveUpAt_{std::numeric_limits<std::int64_t>::max()};
    // Last, so that they finish the writes before the rest goes: the saves,
    // and the changes kept beside their files ahead of them.
    WorkerQueue queue_;
    WorkerQueue keeper_;
};
