#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Writes files on a thread of its own, the safe way (WriteFileReplacing: a
// new file, flushed to disk, renamed over the old one), so that the frame
// that asks for a write never waits for the disk. Writes are done one at a
// time in the order asked; a write asked for while an earlier one of the
// same file still waits its turn takes that one's place, since only the
// newest content matters.
class BackgroundFileWriter {
public:
    // `onFailure`, when given, is called with the path of every write that
    // failed, on the writer's thread.
    explicit BackgroundFileWriter(std::function<void(const std::string& path)> onFailure = {})
        : onFailure_(std::move(onFailure))
    {
    }
    ~BackgroundFileWriter() { Wait(); }
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Creates the file's folder first when it is missing (off by default:
    // the score table's folder comes with the game).
    bool CreateMissingFolder = false;

    void Start(const std::string& path, std::string bytes);
    // Waits until every write asked for has finished.
    void Wait();
    // The path of a finished write that failed, once; empty when none did.
    std::string TakeFailedPath();

private:
    struct Job {
        std::string path;
        std::string bytes;
    };
    void WriteQueued();

    std::function<void(const std::string&)> onFailure_;
    std::thread worker_;
    std::mutex mutex_;
    std::deque<Job> queued_;
    bool working_ = false;
    std::string failedPath_;
};
