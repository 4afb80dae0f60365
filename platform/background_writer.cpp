/*
 * Turns each save request into a job for the queue and carries it out on the queue's thread. Both
 * ways of starting a write fill in the same job, and a job with a merge function takes the merging
 * path. A failure is reported through the callback and also kept under the mutex until the caller
 * takes it.
 */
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

void BackgroundFileWriter::Queue(Job job)
{
    // Copied first, because the job is moved into the closure in the next statement and its own
    // path goes with it.
    const std::string path = job.path;
    queue_.Add([this, job = std::move(job)]() mutable { Write(job); }, path);
}

void BackgroundFileWriter::Write(Job& job)
{
    bool written = false;
    std::string failure;
    try {
        if (CreateMissingFolder) {
            // With an error code a failed creation does not throw, so the write is still tried and
            // supplies the reason.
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
            // The lock ends before the callback runs, so the callback may itself take the failure.
            // A later failure replaces one not yet taken.
            std::lock_guard<std::mutex> lock(mutex_);
            failedPath_ = job.path;
            failure_ = failure;
        }
        if (onFailure_)
            onFailure_(job.path, failure);
    }
}

void BackgroundFileWriter::Wait()
{
    queue_.Wait();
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
    // Swapping with an empty string hands the failure out once.
    path.swap(failedPath_);
    reason.clear();
    reason.swap(failure_);
    return path;
}
