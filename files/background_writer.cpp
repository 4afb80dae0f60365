#include "files/background_writer.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "files/kept_changes.h"
#include "files/safe_file.h"
#include "files/utf8_path.h"

namespace {

std::int64_t Now()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

void BackgroundFileWriter::Start(const std::string& path, std::string bytes)
{
    Queue({path, std::move(bytes), {}}, true);
}

void BackgroundFileWriter::StartMerging(const std::string& path, MergingWrite write)
{
    const bool replaces = write.ReplacesWaiting;
    Queue({path, {}, std::move(write)}, replaces);
}

void BackgroundFileWriter::Queue(Job job, bool replacesWaiting)
{
    const std::string key = replacesWaiting ? job.path : std::string();
    queue_.Add([this, job = std::move(job)]() mutable { Write(job); }, key);
}

bool BackgroundFileWriter::GiveUpWaiting() const
{
    return Now() >= giveUpAt_.load();
}

void BackgroundFileWriter::Write(Job& job)
{
    Outcome outcome;
    try {
        if (CreateMissingFolder) {
            std::error_code ignored;
            std::filesystem::create_directories(PathOfUtf8(job.path).parent_path(), ignored);
        }
        if (job.merging.Merge && job.merging.Refusal && !(outcome.Failure = job.merging.Refusal()).empty()) {
            outcome.Result = SaveResult::Failed;
        } else if (job.merging.Merge) {
            if (!job.merging.Change.empty()) {
                outcome.KeptPath = KeepChangeBeside(job.path, job.merging.Change);
                if (job.merging.OnKept)
                    job.merging.OnKept(outcome.KeptPath);
            }
            const MergingSave save{job.merging.Merge, job.merging.MostBytes, [this] { return GiveUpWaiting(); }};
            outcome.Result = ReplaceFileMerged(job.path, save, outcome.Written, outcome.Failure);
        } else if (!WriteFileReplacing(job.path, job.bytes, &outcome.Failure)) {
            outcome.Result = SaveResult::Failed;
        }
    } catch (...) {
        // A save cut short (a test stops it at a chosen step): the old
        // file is whole, and the failure is reported like any other.
        outcome.Result = SaveResult::Failed;
        outcome.Failure = "the save was cut short";
    }
    if (job.merging.OnDone)
        job.merging.OnDone(outcome);
    if (outcome.Result == SaveResult::Failed) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            failedPath_ = job.path;
            failure_ = outcome.Failure;
        }
        if (onFailure_)
            onFailure_(job.path, outcome.Failure);
    }
}

void BackgroundFileWriter::Wait()
{
    queue_.Wait();
}

bool BackgroundFileWriter::FinishWithin(std::chrono::milliseconds most, const std::function<bool()>& hurry)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + most;
    giveUpAt_ = giveUp.time_since_epoch().count();
    // A write already past its lock is finishing on the disk; it is given
    // a moment more.
    const Clock::time_point last = giveUp + std::chrono::seconds(1);
    bool finished = false;
    while (!(finished = !queue_.Busy()) && Clock::now() < last) {
        if (hurry && hurry())
            giveUpAt_ = Now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!finished)
        return false; // the writes left still give up any wait for a lock
    queue_.Wait();
    giveUpAt_ = std::numeric_limits<std::int64_t>::max();
    return true;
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
