// The writers' worker queue: one job at a time, in the order asked, on a
// thread that comes and goes with the work; a newer job of a file takes the
// place of one still waiting; a full queue turns a job away.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "files/worker_queue.h"

namespace {

// What the jobs did, in the order they did it.
class Record {
public:
    WorkerQueue::Job Job(const std::string& name)
    {
        return [this, name] {
            const int atWork = ++atWork_;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done_.push_back(name);
                mostAtWork_ = std::max(mostAtWork_, atWork);
            }
            --atWork_;
        };
    }

    // A job that holds the thread until Open(), so that the jobs asked for
    // meanwhile wait their turn.
    WorkerQueue::Job Gate()
    {
        return [this] {
            started_.set_value();
            opened_.get_future().wait();
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back("gate");
        };
    }
    void WaitUntilGateHolds() { started_.get_future().wait(); }
    void Open() { opened_.set_value(); }

    std::vector<std::string> Done()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }
    int MostAtWork()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return mostAtWork_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> done_;
    std::atomic<int> atWork_{0};
    int mostAtWork_ = 0;
    std::promise<void> started_;
    std::promise<void> opened_;
};

using Names = std::vector<std::string>;

} // namespace

TEST(WorkerQueue, DoesTheJobsOneAtATimeInTheOrderAsked)
{
    Record record;
    WorkerQueue queue;
    queue.Add(record.Gate());
    record.WaitUntilGateHolds();
    for (const char* name : {"a", "b", "c", "d"})
        queue.Add(record.Job(name));
    record.Open();
    queue.Wait();
    EXPECT_EQ(record.Done(), (Names{"gate", "a", "b", "c", "d"}));
    EXPECT_EQ(record.MostAtWork(), 1);
}

TEST(WorkerQueue, ANewerJobOfAKeyTakesThePlaceOfTheOneStillWaiting)
{
    Record record;
    WorkerQueue queue;
    queue.Add(record.Gate(), "scores.sco");
    record.WaitUntilGateHolds();
    // The job at work is not replaced: the newer one of its key still runs.
    queue.Add(record.Job("scores 1"), "scores.sco");
    queue.Add(record.Job("settings 1"), "settings.ini");
    queue.Add(record.Job("scores 2"), "scores.sco");
    queue.Add(record.Job("picture 1"));
    queue.Add(record.Job("picture 2"));
    record.Open();
    queue.Wait();
    EXPECT_EQ(record.Done(), (Names{"gate", "scores 2", "settings 1", "picture 1", "picture 2"}))
        << "a job without a key never replaces another";
}

TEST(WorkerQueue, AFullQueueTurnsAJobAway)
{
    Record record;
    WorkerQueue queue;
    EXPECT_TRUE(queue.AddUnlessFull(record.Gate(), 2));
    record.WaitUntilGateHolds();
    EXPECT_TRUE(queue.AddUnlessFull(record.Job("a"), 2)) << "the job at work does not count";
    EXPECT_TRUE(queue.AddUnlessFull(record.Job("b"), 2));
    EXPECT_FALSE(queue.AddUnlessFull(record.Job("c"), 2));
    record.Open();
    queue.Wait();
    EXPECT_EQ(record.Done(), (Names{"gate", "a", "b"}));
    EXPECT_TRUE(queue.AddUnlessFull(record.Job("d"), 2)) << "room again once the queue is done";
    queue.Wait();
    EXPECT_EQ(record.Done(), (Names{"gate", "a", "b", "d"}));
}

TEST(WorkerQueue, WorksAgainAfterAWaitAndFinishesAsItGoes)
{
    Record record;
    {
        WorkerQueue queue;
        queue.Wait(); // nothing to wait for
        queue.Add(record.Job("a"));
        queue.Wait();
        EXPECT_EQ(record.Done(), (Names{"a"}));
        queue.Add(record.Job("b"));
        queue.Add(record.Job("c"));
    }
    EXPECT_EQ(record.Done(), (Names{"a", "b", "c"})) << "the queue finishes its jobs before it goes";
}
