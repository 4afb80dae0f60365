#include "platform/background_writer.h"

#include <filesystem>
#include <system_error>

#include "platform/safe_file.h"
#include "platform/utf8_path.h"

void BackgroundFileWriter::Start(const std::string& path, std::string bytes)
{
    Queue({path, std::move(bytes), {}, {}});
}

void BackgroundFileWriter::StartMerging(const std::string& path, MergeFile merge,
                                        std::function<void(const std::string& written)> onWritten)
{
    Queue({path, {}, std::move(merge), std::move(onWritten)});
}

void BackgroundFileWriter::Queue(Job newJob)
{
    std::unique_lock<std::mutex> lock(mutex_);
    bool replaced = false;
    for (Job& job : queued_) {
        if (job.path == newJob.path) {
            job = std::move(newJob);
            replaced = true;
            break;
        }
    }
    if (!replaced)
        queued_.push_back(std::move(newJob));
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
        std::string failure;
        try {
            if (CreateMissingFolder) {
                std::error_code ignored;
                std::filesystem::create_directories(PathOfUtf8(job.path).parent_path(), ignored);
            }
            if (job.merge)
                written = ReplaceFileMerged(job.path, job.merge, job.bytes, failure);
            else
                written = WriteFileReplacing(job.path, job.bytes, &failure);
        } catch (...) {
            // A save cut short (a test stops it at a chosen step): the old
            // file is whole, and the failure is reported like any other.
            failure = "the save was cut short";
        }
        if (written && job.onWritten)
            job.onWritten(job.bytes);
        if (!written) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                failedPath_ = job.path;
                failure_ = failure;
            }
            if (onFailure_)
                onFailure_(job.path, failure);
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
    std::string reason;
    return TakeFailedPath(reason);
}

std::string BackgroundFileWriter::TakeFailedPath(std::string& reason)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path;
    path.swap(failedPath_);
    reason.clear();
    reason.swap(failure_);
    return path;
}
