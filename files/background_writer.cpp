#include "files/background_writer.h"

#include <filesystem>
#include <future>
#include <memory>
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
    Queue({path, std::move(bytes), {}, {}}, true);
}

void BackgroundFileWriter::StartMerging(const std::string& path, MergingWrite write)
{
    const bool replaces = write.ReplacesWaiting;
    Job job{path, {}, std::move(write), {}};
    if (!job.merging.Change.empty()) {
        // Kept on a thread of its own, which never waits for a lock: a save
        // of the same file waiting for another copy's lock must not hold a
        // change off the disk, where a kill cannot take it.
        auto kept = std::make_shared<std::promise<std::string>>();
        job.kept = kept->get_future().share();
        keeper_.Add([this, path, change = job.merging.Change, onKept = job.merging.OnKept,
                     refusal = job.merging.Refusal, kept] {
            std::string keptPath;
            try {
                if (CreateMissingFolder) {
                    std::error_code ignored;
                    std::filesystem::create_directories(PathOfUtf8(path).parent_path(), ignored);
                }
                if (!refusal || refusal().empty())
                    keptPath = KeepChangeBeside(path, change);
                if (onKept)
                    onKept(keptPath);
            } catch (...) {
                // Not kept: the save carries the change itself.
            }
            kept->set_value(keptPath);
        });
    }
    Queue(std::move(job), replaces);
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
            if (job.kept.valid())
                outcome.KeptPath = job.kept.get();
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
    keeper_.Wait();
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
    while (!(finished = !queue_.Busy() && !keeper_.Busy()) && Clock::now() < last) {
        if (hurry && hurry())
            giveUpAt_ = Now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!finished)
        return false; // the writes left still give up any wait for a lock
    keeper_.Wait();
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
