#include "platform/background_writer.h"

#include <filesystem>
#include <system_error>

#include "platform/safe_file.h"
#include "platform/utf8_path.h"

void BackgroundFileWriter::Start(const std::string& path, std::string bytes)
{
    std::unique_lock<std::mutex> lock(mutex_);
    bool replaced = false;
    for (Job& job : queued_) {
        if (job.path == path) {
            job.bytes = std::move(bytes);
            replaced = true;
            break;
        }
    }
    if (!replaced)
        queued_.push_back({path, std::move(bytes)});
    if (working_)
        return; // the thread at work takes it next
    working_ = true;
    lock.unlock();
    // A thread that has finished its queue may not have returned yet; it
    // has nothing left to do, so joining it takes no time.
    if (worker_.joinable())
        worker_.join();
    worker_ = std::thread([this] { WriteQueued(); });
}

void BackgroundFileWriter::WriteQueued()
{
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queued_.empty()) {
                working_ = false;
                return;
            }
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        bool written = false;
        try {
            if (CreateMissingFolder) {
                std::error_code ignored;
                std::filesystem::create_directories(PathOfUtf8(job.path).parent_path(), ignored);
            }
            written = WriteFileReplacing(job.path, job.bytes);
        } catch (...) {
            // A save cut short (a test stops it at a chosen step): the old
            // file is whole, and the failure is reported like any other.
        }
        if (!written) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                failedPath_ = job.path;
            }
            if (onFailure_)
                onFailure_(job.path);
        }
    }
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
