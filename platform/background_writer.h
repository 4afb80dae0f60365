#pragma once

#include <mutex>
#include <string>
#include <thread>

// Writes a file on a thread of its own, the safe way (WriteFileReplacing: a
// new file, flushed to disk, renamed over the old one), so that the frame
// that asks for it does not wait for the disk. One write at a time: a new
// one first waits for the one before it.
class BackgroundFileWriter {
public:
    BackgroundFileWriter() = default;
    ~BackgroundFileWriter() { Wait(); }
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Start(const std::string& path, std::string bytes);
    // Waits until the write in progress, if any, has finished.
    void Wait();
    // The path of a finished write that failed, once; empty when none did.
    std::string TakeFailedPath();

private:
    std::thread worker_;
    std::mutex mutex_;
    std::string failedPath_;
};
