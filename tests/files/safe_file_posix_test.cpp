// The safe file writer on Linux: the permissions of the file it replaces,
// and a disk that refuses the bytes part way.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "files/safe_file_fixture.h"

namespace {

TEST_F(SafeFile, ReplacesTheOldContentWholeAndKeepsItsPermissions)
{
    WriteBytes(path_, "a much longer old content than the new one\r\n");
    chmod(path_.c_str(), 0640);
    EXPECT_TRUE(WriteFileReplacing(path_, "new\r\n"));
    EXPECT_EQ(ReadBytes(path_), "new\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
}

// A disk that fills up in the middle of a save: the file size limit makes
// the write fail part way, as a full disk does.
TEST_F(SafeFile, ADiskThatRefusesTheWriteLeavesTheOldFileWhole)
{
    WriteBytes(path_, "old\r\n");
    const std::string big(64 * 1024, 'n');
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = WriteFileReplacing(path_, big);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path_), "old\r\n");
    EXPECT_EQ(FolderContents(folder_), std::vector<std::string>{"scores.sco"});
}

// A disk that refuses the bytes of a new file: the file begun is removed
// again.
TEST_F(SafeFile, ANewFileThatCannotBeWrittenLeavesNothing)
{
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string written = WriteNewFile(folder_, "shot", ".png", "more than four bytes");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(written, "");
    EXPECT_TRUE(FolderContents(folder_).empty());
}

} // namespace
