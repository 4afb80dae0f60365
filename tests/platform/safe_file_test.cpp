/*
 * Checks that saving a file is all or nothing, and that a new file gets a name no other file has.
 * The tests write through WriteFileReplacing or WriteNewFile, then read the bytes back and list
 * the folder, so both a damaged file and a leftover one show. Failures come from folders in the
 * way, a lowered file size limit, or an exception thrown from SaveStepHook. That hook and the size
 * limit belong to the whole process, so they have to be put back before other tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "platform/safe_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // on the next line. Binary mode keeps "\r\n" as it is.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderContents(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order. Sorted by bytes, "shot-2.png" comes before
    // "shot.png", because '-' is less than '.'.
    std::sort(names.begin(), names.end());
    return names;
}

// Every test saves into an empty folder of its own, so that a file left
// behind by a failed save shows up in the folder's listing.
class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = TempFolder() + "/safe-" + test->name();
        // Clears what an earlier run left; a folder that does not exist is no error here.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ + "/scores.sco";
    }
    // Runs even after a failed ASSERT. A hook left set would refer to local variables of a test
    // that has ended.
    void TearDown() override { SaveStepHook = nullptr; }

    std::string folder_;
    std::string path_;
};

TEST_F(SafeFile, WritesANewFileAndLeavesNothingElseBehind)
{
    EXPECT_TRUE(WriteFileReplacing(path_, "ACE|350\r\n"));
    EXPECT_EQ(ReadBytes(path_), "ACE|350\r\n");
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
}

TEST_F(SafeFile, ReplacesTheOldContentWholeAndKeepsItsPermissions)
{
    // The old text is the longer one, so a write over it without truncation would leave its tail
    // behind "new".
    WriteBytes(path_, "a much longer old content than the new one\r\n");
    // With the common umask of 022 a new file would get 0644, so 0640 shows that the mode came
    // from the old file.
    chmod(path_.c_str(), 0640);
    EXPECT_TRUE(WriteFileReplacing(path_, "new\r\n"));
    EXPECT_EQ(ReadBytes(path_), "new\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
}

TEST_F(SafeFile, GoesThroughTheStepsInOrder)
{
    std::vector<SaveStep> steps;
    SaveStepHook = [&](SaveStep step) { steps.push_back(step); };
    EXPECT_TRUE(WriteFileReplacing(path_, "x"));
    EXPECT_EQ(steps, (std::vector<SaveStep>{SaveStep::BeforeWrite, SaveStep::AfterWrite, SaveStep::AfterFlush,
                                            SaveStep::BeforeRename, SaveStep::AfterRename}));
}

TEST_F(SafeFile, AFailedSaveReturnsFalseAndKeepsTheOldFile)
{
    // A folder standing where the new file would be written, and a folder
    // standing where the file itself is: neither can be replaced.
    fs::create_directories(path_ + ".new/inside");
    EXPECT_FALSE(WriteFileReplacing(path_, "new"));
    // Cleared so that the next save gets past this obstacle and meets the folder at path_ instead.
    fs::remove_all(path_ + ".new");

    fs::create_directories(path_ + "/inside");
    EXPECT_FALSE(WriteFileReplacing(path_, "new"));
    EXPECT_TRUE(fs::is_directory(path_ + "/inside"));
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});

    EXPECT_FALSE(WriteFileReplacing(folder_ + "/missing/scores.sco", "new"));
}

// A disk that fills up in the middle of a save: the file size limit makes
// the write fail part way, as a full disk does.
TEST_F(SafeFile, ADiskThatRefusesTheWriteLeavesTheOldFileWhole)
{
    WriteBytes(path_, "old\r\n");
    const std::string big(64 * 1024, 'n');
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process may not raise its hard limit
    // again. The 65536 bytes of the save are well past 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = WriteFileReplacing(path_, big);
    // The limit is lifted before the signal's old handling returns, and both before the checks, so
    // that no other write of the process meets them.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path_), "old\r\n");
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
}

struct CrashCase {
    SaveStep step;
    bool newContentExpected;
};

const CrashCase CrashCases[] = {
    {SaveStep::BeforeWrite, false}, {SaveStep::AfterWrite, false}, {SaveStep::AfterFlush, false},
    {SaveStep::BeforeRename, false}, {SaveStep::AfterRename, true},
};

// A save stopped at any step leaves either the old bytes or the new bytes
// exactly, never a mixture, and no stray file beside them.
TEST_F(SafeFile, ASaveStoppedAtAnyStepLeavesTheOldOrTheNewFileWhole)
{
    for (const CrashCase& crash : CrashCases) {
        SCOPED_TRACE(static_cast<int>(crash.step));
        WriteBytes(path_, "OLD|100\r\nBOB|50\r\n");
        SaveStepHook = [&](SaveStep step) {
            // The exception leaves through WriteFileReplacing, so cleanup on the way out is part
            // of what is tested.
            if (step == crash.step)
                throw std::runtime_error("power cut");
        };
        EXPECT_THROW(WriteFileReplacing(path_, "NEW|999\r\n"), std::runtime_error);
        SaveStepHook = nullptr;
        EXPECT_EQ(ReadBytes(path_), crash.newContentExpected ? "NEW|999\r\n" : "OLD|100\r\nBOB|50\r\n");
        EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
    }
}

TEST_F(SafeFile, AFirstSaveStoppedBeforeTheRenameLeavesNoFile)
{
    SaveStepHook = [](SaveStep step) {
        if (step == SaveStep::BeforeRename)
            throw std::runtime_error("power cut");
    };
    EXPECT_THROW(WriteFileReplacing(path_, "NEW|999\r\n"), std::runtime_error);
    EXPECT_TRUE(FolderContents(folder_).empty());
}

} // namespace

// New files beside others: pictures taken within the same second.
TEST_F(SafeFile, ANewFileNeverReplacesAnotherAndTakesTheNextNumber)
{
    WriteBytes(folder_ + "/shot.png", "someone else's");
    EXPECT_EQ(WriteNewFile(folder_, "shot", ".png", "second"), folder_ + "/shot-2.png");
    EXPECT_EQ(WriteNewFile(folder_, "shot", ".png", "third"), folder_ + "/shot-3.png");
    EXPECT_EQ(WriteNewFile(folder_, "other", ".png", "first"), folder_ + "/other.png");
    EXPECT_EQ(ReadBytes(folder_ + "/shot.png"), "someone else's");
    EXPECT_EQ(ReadBytes(folder_ + "/shot-2.png"), "second");
    EXPECT_EQ(ReadBytes(folder_ + "/shot-3.png"), "third");
    EXPECT_EQ(ReadBytes(folder_ + "/other.png"), "first");
    EXPECT_EQ(FolderContents(folder_), (std::vector<std::string>{"other.png", "shot-2.png", "shot-3.png", "shot.png"}));
}

TEST_F(SafeFile, ANewFileThatCannotBeWrittenLeavesNothing)
{
    EXPECT_EQ(WriteNewFile(folder_ + "/missing", "shot", ".png", "x"), "");
    // A disk that refuses the bytes: the file begun is removed again.
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The text is 20 bytes long, so at most its first four fit before the write is refused.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string written = WriteNewFile(folder_, "shot", ".png", "more than four bytes");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(written, "");
    EXPECT_TRUE(FolderContents(folder_).empty());
}
