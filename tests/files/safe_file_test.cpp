/*
 * Saves small files into the fixture's empty folder, then compares both the bytes and the folder's
 * listing, so that a stray file counts as a failure too. SaveStepHook is called at each step of a
 * replacing save; the tests use it to record the order or to throw, which stops the save there.
 * The last tests cover WriteNewFile, which picks a free name instead of replacing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/safe_file_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(SafeFile, WritesANewFileAndLeavesNothingElseBehind)
{
    EXPECT_TRUE(WriteFileReplacing(path_, "ACE|350\r\n"));
    EXPECT_EQ(ReadBytes(path_), "ACE|350\r\n");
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
    // The new bytes go to a ".new" file beside the target first, so a folder of that name stops
    // the save before the target is touched.
    EXPECT_FALSE(WriteFileReplacing(path_, "new"));
    fs::remove_all(path_ + ".new");

    fs::create_directories(path_ + "/inside");
    EXPECT_FALSE(WriteFileReplacing(path_, "new"));
    EXPECT_TRUE(fs::is_directory(path_ + "/inside"));
    // The listing also shows that the ".new" file begun for this save was removed when it couldn't
    // take the folder's place.
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});

    EXPECT_FALSE(WriteFileReplacing(folder_ + "/missing/scores.sco", "new"));
}

struct CrashCase {
    SaveStep step;
    // True just for AfterRename: the rename is the moment the new bytes take over the name.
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
            if (step == crash.step)
                throw std::runtime_error("power cut");
        };
        // A throwing hook passes through to the caller, unlike an ordinary failure, which returns
        // false. The ".new" file has to be removed on that way out as well.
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
    // The plain name is taken, and numbering starts at 2. The next call finds shot.png and
    // shot-2.png and gets 3, while "other" is free and gets no number.
    EXPECT_EQ(WriteNewFile(folder_, "shot", ".png", "second"), folder_ + "/shot-2.png");
    EXPECT_EQ(WriteNewFile(folder_, "shot", ".png", "third"), folder_ + "/shot-3.png");
    EXPECT_EQ(WriteNewFile(folder_, "other", ".png", "first"), folder_ + "/other.png");
    EXPECT_EQ(ReadBytes(folder_ + "/shot.png"), "someone else's");
    EXPECT_EQ(ReadBytes(folder_ + "/shot-2.png"), "second");
    EXPECT_EQ(ReadBytes(folder_ + "/shot-3.png"), "third");
    EXPECT_EQ(ReadBytes(folder_ + "/other.png"), "first");
    // Sorted by byte value, where '-' comes before '.', so shot-2.png stands ahead of shot.png.
    EXPECT_EQ(FolderContents(folder_), (std::vector<std::string>{"other.png", "shot-2.png", "shot-3.png", "shot.png"}));
}

TEST_F(SafeFile, ANewFileInAMissingFolderIsNotWritten)
{
    // An empty path means failure, and the missing folder isn't created.
    EXPECT_EQ(WriteNewFile(folder_ + "/missing", "shot", ".png", "x"), "");
    EXPECT_TRUE(FolderContents(folder_).empty());
}
