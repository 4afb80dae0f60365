// The writer thread of the score table and the settings: it writes the safe
// way, never keeps the asking thread waiting, reports a failure once, and is
// always finished before it goes away.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "files/background_writer.h"
#include "files/safe_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    // Binary mode keeps "\r\n" as it stands in the file on every system. A file that can't be
    // opened gives an empty string, so a missing file and an empty one look alike here.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TempFolder()) / name;
    // Clears what an earlier run left, so that no test passes on old files. Two tests using the
    // same name would wipe each other's folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace

TEST(BackgroundFileWriter, WritesEachFileAndTheLastOneWins)
{
    const fs::path file = FreshFolder("writer-ok") / "table.sco";
    BackgroundFileWriter writer;
    writer.Start(file.string(), "first\r\n");
    writer.Start(file.string(), "second\r\n"); // written after the first
    writer.Wait();
    EXPECT_EQ(Contents(file), "second\r\n");
    EXPECT_EQ(writer.TakeFailedPath(), "");
}

TEST(BackgroundFileWriter, AFailureIsReportedOnceAndTheOldFileStays)
{
    const fs::path folder = FreshFolder("writer-fail");
    const fs::path file = folder / "table.sco";
    // The unnamed stream closes at the end of this statement, so the old bytes are in the file
    // before the writer starts.
    std::ofstream(file, std::ios::binary) << "old\r\n";

    // Stopped just before the rename, as by a crash at the worst moment.
    SaveStepHook = [](SaveStep step) {
        // The exception comes out of the middle of the save. The writer has to turn it into a
        // failed path, since one that escaped a thread would end the program.
        if (step == SaveStep::BeforeRename)
            throw std::runtime_error("stopped");
    };
    BackgroundFileWriter writer;
    writer.Start(file.string(), "new\r\n");
    writer.Wait();
    // Cleared after Wait, when no write can be calling the hook, and before the next Start, whose
    // failure must come from the missing folder alone.
    SaveStepHook = nullptr;
    EXPECT_EQ(Contents(file), "old\r\n");
    EXPECT_EQ(writer.TakeFailedPath(), file.string());
    EXPECT_EQ(writer.TakeFailedPath(), "") << "reported once";

    // No folder to write into at all.
    writer.Start((folder / "missing" / "table.sco").string(), "x");
    writer.Wait();
    EXPECT_EQ(writer.TakeFailedPath(), (folder / "missing" / "table.sco").string());
}

TEST(BackgroundFileWriter, GoingAwayFinishesTheWriteInProgress)
{
    const fs::path file = FreshFolder("writer-end") / "table.sco";
    {
        BackgroundFileWriter writer;
        // 1 << 20 is 1,048,576 bytes. With no Wait here, the destructor run by the closing brace
        // has to finish the write before the file is measured.
        writer.Start(file.string(), std::string(1 << 20, 'x'));
    }
    EXPECT_EQ(Contents(file).size(), 1u << 20);
}

TEST(BackgroundFileWriter, AWriteAskedForWhileOneIsInProgressDoesNotWait)
{
    const fs::path file = FreshFolder("writer-busy") / "settings.ini";
    // The first write is held before its rename until the test lets it go.
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::promise<void> holding;
    bool first = true;
    SaveStepHook = [&](SaveStep step) {
        // Later writes pass straight through: a second set_value on the same promise would throw
        // and make them fail.
        if (step == SaveStep::BeforeRename && first) {
            first = false;
            holding.set_value();
            released.wait();
        }
    };
    BackgroundFileWriter writer;
    writer.Start(file.string(), "one\n");
    // Past this point the first write is known to stand before its rename, so both later calls
    // meet a writer at work.
    holding.get_future().wait();
    // Asked on another thread, so that a writer that waited could be caught
    // waiting instead of hanging the test.
    auto asked = std::async(std::launch::async, [&] {
        writer.Start(file.string(), "two\n");
        writer.Start(file.string(), "three\n");
    });
    // The answer is kept and checked at the end, because the held write must be let go either way,
    // or the threads would never finish.
    const bool returned = asked.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    letGo.set_value();
    // Both calls must have returned before Wait, which could otherwise finish before "three" was
    // asked for.
    asked.wait();
    writer.Wait();
    // The hook refers to locals of this test and must not outlive them.
    SaveStepHook = nullptr;
    EXPECT_TRUE(returned) << "Start waited for the write in progress";
    EXPECT_EQ(Contents(file), "three\n") << "the newest content is the one left";
    EXPECT_EQ(writer.TakeFailedPath(), "");
}

TEST(BackgroundFileWriter, WritesQueuedForDifferentFilesAreAllDone)
{
    const fs::path folder = FreshFolder("writer-many");
    BackgroundFileWriter writer;
    for (int i = 0; i < 20; ++i)
        writer.Start((folder / ("file-" + std::to_string(i % 4))).string(), "content " + std::to_string(i));
    writer.Wait();
    // Twenty writes share four names, five each. The last for file-0 is i = 16 (16 % 4 = 0) and
    // for file-3 i = 19, so these contents must remain.
    for (int i = 16; i < 20; ++i)
        EXPECT_EQ(Contents(folder / ("file-" + std::to_string(i % 4))), "content " + std::to_string(i));
}

TEST(BackgroundFileWriter, CreatesTheMissingFolderOnlyWhenAskedTo)
{
    const fs::path folder = FreshFolder("writer-folder");
    const fs::path file = folder / "deep" / "er" / "settings.ini";
    BackgroundFileWriter plain;
    plain.Start(file.string(), "x");
    plain.Wait();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(plain.TakeFailedPath(), file.string());

    BackgroundFileWriter creating;
    // Set before Start, so that it is in place when the write runs.
    creating.CreateMissingFolder = true;
    creating.Start(file.string(), "x");
    creating.Wait();
    EXPECT_EQ(Contents(file), "x");
}

TEST(BackgroundFileWriter, TellsOfEachFailureAsItHappens)
{
    const fs::path folder = FreshFolder("writer-told");
    std::mutex mutex;
    std::vector<std::string> told;
    std::vector<std::string> reasons;
    // The mutex and both lists are declared before the writer, so they still exist while its
    // destructor finishes.
    BackgroundFileWriter writer([&](const std::string& path, const std::string& reason) {
        std::lock_guard<std::mutex> lock(mutex);
        told.push_back(path);
        reasons.push_back(reason);
    });
    const std::string missing = (folder / "missing" / "a.ini").string();
    writer.Start(missing, "x");
    writer.Wait();
    writer.Start((folder / "fine.ini").string(), "x");
    writer.Wait();
    // The good write after the failure adds no entry. Reading without the mutex is possible
    // because Wait has returned and nothing more was started.
    EXPECT_EQ(told, std::vector<std::string>{missing});
    EXPECT_EQ(reasons, std::vector<std::string>{std::strerror(ENOENT)}) << "the system's words for the failure";
}

TEST(BackgroundFileWriter, AMergingWriteBuildsOnTheFileAsItStandsWhenItsTurnComes)
{
    const fs::path file = FreshFolder("writer-merging") / "table.sco";
    std::ofstream(file, std::ios::binary) << "disk\n";
    std::string written;
    BackgroundFileWriter writer;
    BackgroundFileWriter::MergingWrite write;
    write.Merge = [](const std::string& onDisk, const std::vector<std::string>&, std::string& bytes, std::string&) {
        bytes = onDisk + "mine\n";
        return true;
    };
    // Filled in during the write, so it may be read only after Wait.
    write.OnDone = [&](const BackgroundFileWriter::Outcome& outcome) { written = outcome.Written; };
    writer.StartMerging(file.string(), std::move(write));
    writer.Wait();
    EXPECT_EQ(Contents(file), "disk\nmine\n");
    EXPECT_EQ(written, "disk\nmine\n") << "told what went to disk";

    // A merge that refuses leaves the file and is reported with its reason.
    BackgroundFileWriter::MergingWrite refused;
    refused.Merge = [](const std::string&, const std::vector<std::string>&, std::string&, std::string& failure) {
        failure = "read-only";
        return false;
    };
    writer.StartMerging(file.string(), std::move(refused));
    writer.Wait();
    std::string reason;
    EXPECT_EQ(writer.TakeFailedPath(reason), file.string());
    EXPECT_EQ(reason, "read-only");
    EXPECT_EQ(Contents(file), "disk\nmine\n");
}
