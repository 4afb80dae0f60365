// The lock that keeps two copies of the game from saving the same file at
// once: two writers that each read the file, add to it and replace it lose
// none of each other's additions, and a merging save leaves nothing behind
// when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "files/file_lock.h"
#include "files/safe_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TempFolder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// One writer's turn: the file as it stands, with one line more.
bool AddLine(const std::string& path, const std::string& line, std::string& failure)
{
    std::string bytes;
    MergingSave save;
    save.Merge = [&line](const std::string& onDisk, const std::vector<std::string>&, std::string& out, std::string&) {
        // A moment between the read and the write, as a slow disk would
        // give: without the lock the other writer's save lands in it.
        std::this_thread::yield();
        out = onDisk + line + "\n";
        return true;
    };
    return ReplaceFileMerged(path, save, bytes, failure) == SaveResult::Saved;
}

} // namespace

TEST(FileLock, TwoWritersInALoopLoseNothing)
{
    const std::string path = (FreshFolder("lock-two-writers") / "table.sco").string();
    constexpr int Turns = 300;
    auto writer = [&](char who, int& failures) {
        for (int i = 0; i < Turns; ++i) {
            std::string failure;
            if (!AddLine(path, who + std::to_string(i), failure))
                ++failures;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    std::thread a(writer, 'A', std::ref(failuresA));
    std::thread b(writer, 'B', std::ref(failuresB));
    a.join();
    b.join();
    EXPECT_EQ(failuresA + failuresB, 0);

    std::istringstream lines(Contents(path));
    std::set<std::string> seen;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        seen.insert(line);
    EXPECT_EQ(count, 2 * Turns) << "a save was built on a file the other writer replaced";
    EXPECT_EQ(seen.size(), static_cast<size_t>(2 * Turns));
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "table.sco") << "no lock file or new file left beside it";
}

// Before the file is first saved, its folder's lock stands in for the file's,
// so that no empty file is ever made only to hold a lock: a kill would leave
// it, and an empty table is a lost one.
TEST(FileLock, ALockOfAFileNotThereYetWaitsForTheOneHeldAndMakesNoFile)
{
    const fs::path folder = FreshFolder("lock-wait");
    const std::string path = (folder / "settings.ini").string();
    std::atomic<bool> second{false};
    std::thread other;
    {
        FileLock first(path);
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(fs::exists(path)) << "a file was made only to hold the lock";
        other = std::thread([&] {
            FileLock lock(path);
            second = lock.Held();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(second) << "the second lock did not wait";
    }
    other.join();
    EXPECT_TRUE(second);
    EXPECT_TRUE(fs::is_empty(folder));
}

// Another copy of the game stopped while it holds the lock (in a debugger,
// or by SIGSTOP) must not hold this one for good: the wait ends when asked,
// and says it ended so. Both with the file there and without it.
TEST(FileLock, AWaitEndsWhenToldToGiveUpWhileAnotherHoldsTheLock)
{
    const fs::path folder = FreshFolder("lock-give-up");
    for (const bool fileThere : {true, false}) {
        const std::string path = (folder / (fileThere ? "table.sco" : "missing.sco")).string();
        if (fileThere)
            std::ofstream(path) << "x\n";
        FileLock holder(path);
        ASSERT_TRUE(holder.Held());
        int asked = 0;
        const FileLock waiting(path, [&asked] { return ++asked == 3; });
        EXPECT_FALSE(waiting.Held()) << path;
        EXPECT_TRUE(waiting.GaveUp()) << path;
        EXPECT_EQ(asked, 3) << "the wait asked between its tries until told";

        // A merging save told to give up at once leaves everything as it was.
        std::string bytes;
        std::string failure;
        MergingSave save;
        save.Merge = [](const std::string&, const std::vector<std::string>&, std::string& out, std::string&) {
            out = "mine\n";
            return true;
        };
        save.GiveUp = [] { return true; };
        EXPECT_EQ(ReplaceFileMerged(path, save, bytes, failure), SaveResult::LockBusy);
        EXPECT_EQ(failure, LockBusyFailure);
        EXPECT_EQ(fs::exists(path), fileThere);
    }
}

TEST(ReplaceFileMerged, AFailedMergingSaveLeavesTheFileAndTheFolderAsTheyWere)
{
    const fs::path folder = FreshFolder("merge-fail");
    const std::string path = (folder / "table.sco").string();
    std::string bytes;
    std::string failure;
    // A merge that refuses: nothing is written, and no empty file stays.
    MergingSave refused;
    refused.Merge = [](const std::string&, const std::vector<std::string>&, std::string&, std::string& why) {
        why = "refused";
        return false;
    };
    EXPECT_EQ(ReplaceFileMerged(path, refused, bytes, failure), SaveResult::Failed);
    EXPECT_EQ(failure, "refused");
    EXPECT_TRUE(fs::is_empty(folder));

    // A folder where the file should be: the system's words for it.
    fs::create_directory(path);
    failure.clear();
    EXPECT_FALSE(AddLine(path, "x", failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
}
