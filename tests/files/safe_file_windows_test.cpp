// The safe file writer on Windows, where a file another program holds open
// cannot be replaced.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/safe_file_fixture.h"

namespace {

// A scores file held open by another program (a virus scanner, a backup)
// without leave to delete it: the save fails, the old table is kept whole
// and the new file is removed again.
TEST_F(SafeFile, AFileHeldOpenElsewhereKeepsItsOldContent)
{
    WriteBytes(path_, "OLD|100\r\n");
    const HANDLE held = CreateFileW(std::filesystem::path(path_).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool saved = WriteFileReplacing(path_, "NEW|999\r\n");
    CloseHandle(held);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path_), "OLD|100\r\n");
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
}

// The file keeps its bytes exactly: no line ending is turned into another
// and no byte 26 ends it early, as a file opened in text mode would.
TEST_F(SafeFile, TheBytesAreWrittenAsTheyAre)
{
    const std::string bytes = "A|1\r\nB|2\n\x1a" "C|3\r\r\n";
    EXPECT_TRUE(WriteFileReplacing(path_, bytes));
    EXPECT_EQ(ReadBytes(path_), bytes);
}

} // namespace
