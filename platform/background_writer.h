#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/safe_file.h"
#include "platform/worker_queue.h"

// Writes files on a thread of its own (a WorkerQueue), the safe way
// (WriteFileReplacing: a new file, flushed to disk, renamed over the old
// one), so that the frame that asks for a write never waits for the disk.
// Writes are done one at a time in the order asked; a write asked for while
// an earlier one of the same file still waits its turn takes that one's
// place, since only the newest content matters.
//
// A merging write (StartMerging) is for a file that another copy of the game
// may save as well: under the file's lock it reads the file as it stands,
// builds the new content from it and replaces it (ReplaceFileMerged).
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

    void Start(const std::string& path, std::string bytes);
    // A merging write; `onWritten`, when given, is called on the writer's
    // thread with the bytes written once they are on disk. A newer merging
    // write of the same path takes a waiting one's place: its merge has to
    // carry everything the older one would have written.
    void StartMerging(const std::string& path, MergeFile merge,
                      std::function<void(const std::string& written)> onWritten = {});
    // Waits until every write asked for has finished.
    void Wait();
    // The path of a finished write that failed, once; empty when none did.
    std::string TakeFailedPath();
    // The same, with the reason the system gave for it.
    std::string TakeFailedPath(std::string& reason);

private:
    struct Job {
        std::string path;
        std::string bytes;
        MergeFile merge; // when set, the bytes come from it
        std::function<void(const std::string&)> onWritten;
    };
    void Queue(Job job);
    void Write(Job& job);

    FailureReport onFailure_;
    std::mutex mutex_; // guards the failure below
    std::string failedPath_;
    std::string failure_;
    // Last, so that it finishes the writes before the rest goes.
    WorkerQueue queue_;
};
