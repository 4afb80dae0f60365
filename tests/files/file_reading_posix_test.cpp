// Files the game reads that are no files: a named pipe, a device, a link to
// /dev/zero. Each is refused at once, never waited on or read without end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_reading.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct NoRegularFile {
    const char* name;
    void (*make)(const std::string& path);
};

const NoRegularFile FilesThatAreNoFiles[] = {
    {"NamedPipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"LinkToDevZero", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
    {"LinkToDevNull", [](const std::string& path) { ASSERT_EQ(symlink("/dev/null", path.c_str()), 0); }},
};

class NotARegularFile : public ::testing::TestWithParam<NoRegularFile> {};

} // namespace

// Without the check a pipe's open waits for a writer that never comes (the
// test would time out), and /dev/zero reads until memory runs out.
TEST_P(NotARegularFile, IsRefusedAtOnceByEveryReader)
{
    const fs::path folder = fs::path(TempFolder()) / "no-regular-files";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "scores.sco").string();
    GetParam().make(path);

    std::string bytes = "left over";
    FileRead read = ReadWholeFile(path, bytes);
    EXPECT_EQ(read.Result, FileReadResult::NotAFile);
    EXPECT_EQ(WhyNotRead(read), "is not a regular file");
    EXPECT_TRUE(bytes.empty());

    bool cut = true;
    read = ReadFileStartLines(path, bytes, 1024, cut);
    EXPECT_EQ(read.Result, FileReadResult::NotAFile);
    EXPECT_FALSE(cut);

    FileRead why;
    EXPECT_EQ(OpenToRead(path, &why), nullptr);
    EXPECT_EQ(why.Result, FileReadResult::NotAFile);
    EXPECT_FALSE(CanOpenToRead(path));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, ::testing::ValuesIn(FilesThatAreNoFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// A link to a regular file is that file.
TEST(NotARegularFile, ALinkToARegularFileIsRead)
{
    const fs::path folder = fs::path(TempFolder()) / "linked-file";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "real.sco", std::ios::binary) << "ACE|1\r\n";
    fs::create_symlink(folder / "real.sco", folder / "scores.sco");
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile((folder / "scores.sco").string(), bytes).Ok());
    EXPECT_EQ(bytes, "ACE|1\r\n");
}
