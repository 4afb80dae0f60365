#include "platform/background_writer.h"

#include "platform/safe_file.h"

void BackgroundFileWriter::Start(const std::string& path, std::string bytes)
{
    Wait();
    worker_ = std::thread([this, path, bytes = std::move(bytes)] {
        bool written = false;
        try {
            written = WriteFileReplacing(path, bytes);
        } catch (...) {
            // A save cut short (a test stops it at a chosen step): the old
            // file is whole, and the failure is reported like any other.
        }
        if (!written) {
            std::lock_guard<std::mutex> lock(mutex_);
            failedPath_ = path;
        }
    });
}

void BackgroundFileWriter::Wait()
{
    if (worker_.joinable())
        worker_.join();
}

std::string BackgroundFileWriter::TakeFailedPath()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path;
    path.swap(failedPath_);
    return path;
}
