// Reading files by UTF-8 paths, on every system.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_reading.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A folder of each test's own, written through the standard library's
// own paths, which take UTF-8 as UTF-8 on every system.
fs::path FreshFolder(const std::u8string& name)
{
    const fs::path folder = fs::path(TempFolder()) / fs::path(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteFixture(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string Bytes(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

struct ReadCase {
    const char* name;
    std::string bytes;
};

// Around the reader's block size, and bytes a text-mode read would change
// (CR LF, a byte 26, a byte 0).
const ReadCase ReadCases[] = {
    {"Empty", ""},
    {"LineEndsAndControlBytesKept", std::string("a\r\nb\x1a\0c\r", 8)},
    {"OneByteUnderABlock", Bytes(65535)},
    {"ExactlyABlock", Bytes(65536)},
    {"OneByteOverABlock", Bytes(65537)},
    {"SeveralBlocks", Bytes(200000)},
};

class WholeFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(WholeFileRead, GivesEveryByteAsItIs)
{
    const fs::path path = FreshFolder(u8"whole-file") / "file.bin";
    WriteFixture(path, GetParam().bytes);
    std::string bytes = "left over";
    const FileRead read = ReadWholeFile(Utf8(path), bytes);
    EXPECT_EQ(read.Result, FileReadResult::Read);
    EXPECT_EQ(bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFileRead, ::testing::ValuesIn(ReadCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Names a player's folders may have: accents, Cyrillic, Chinese. A reader
// that handed Windows the UTF-8 bytes as its narrow code page would look
// for another name and find nothing.
TEST(FileReading, AFolderAndNameOutsideAsciiAreReadWhereTheyAre)
{
    for (const std::u8string name : {u8"José", u8"Ольга", u8"張"}) {
        const fs::path path = FreshFolder(u8"player-" + name) / fs::path(name + u8".txt");
        WriteFixture(path, "ACE|350\r\n");
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(Utf8(path), bytes).Ok()) << Utf8(path);
        EXPECT_EQ(bytes, "ACE|350\r\n") << Utf8(path);
        EXPECT_TRUE(CanOpenToRead(Utf8(path))) << Utf8(path);
        std::FILE* file = OpenToRead(Utf8(path));
        ASSERT_NE(file, nullptr) << Utf8(path);
        char first = 0;
        EXPECT_EQ(std::fread(&first, 1, 1, file), 1u);
        EXPECT_EQ(first, 'A');
        std::fclose(file);
    }
}

TEST(FileReading, AMissingFileIsMissingAndLeavesNoBytes)
{
    const fs::path folder = FreshFolder(u8"missing");
    std::string bytes = "left over";
    const FileRead read = ReadWholeFile(Utf8(folder / "nothing.txt"), bytes);
    EXPECT_EQ(read.Result, FileReadResult::Missing);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(CanOpenToRead(Utf8(folder / "nothing.txt")));
    EXPECT_EQ(ReadWholeFile("", bytes).Result, FileReadResult::Missing);
}

// A folder where the file should be is there, but is no file to read, and
// is named as the system names it.
TEST(FileReading, AFolderInTheFilesPlaceIsThereButNotRead)
{
    const fs::path folder = FreshFolder(u8"folder-in-place");
    fs::create_directories(folder / "scores.sco");
    std::string bytes = "left over";
    const FileRead read = ReadWholeFile(Utf8(folder / "scores.sco"), bytes);
    EXPECT_EQ(read.Result, FileReadResult::NotAFile);
    EXPECT_EQ(WhyNotRead(read), std::strerror(EISDIR));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(CanOpenToRead(Utf8(folder / "scores.sco")));
}

struct LimitCase {
    const char* name;
    size_t fileBytes;
    uint64_t mostBytes;
    FileReadResult result;
};

const LimitCase LimitCases[] = {
    {"UnderTheLimit", 100, 101, FileReadResult::Read},
    {"AtTheLimit", 100, 100, FileReadResult::Read},
    {"OneOver", 101, 100, FileReadResult::TooBig},
    {"AtALimitOfWholeBlocks", 131072, 131072, FileReadResult::Read},
    {"OneOverWholeBlocks", 131073, 131072, FileReadResult::TooBig},
    {"FarOver", 300000, 64 * 1024, FileReadResult::TooBig},
    {"AnEmptyFileUnderANoByteLimit", 0, 0, FileReadResult::Read},
};

class FileReadLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileReadLimit, AFileOverTheLimitIsLeftUnread)
{
    const fs::path path = FreshFolder(u8"limit") / "file.bin";
    WriteFixture(path, Bytes(GetParam().fileBytes));
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(Utf8(path), bytes, GetParam().mostBytes).Result, GetParam().result);
    EXPECT_EQ(bytes.size(), GetParam().result == FileReadResult::Read ? GetParam().fileBytes : 0u);
}

INSTANTIATE_TEST_SUITE_P(Limits, FileReadLimit, ::testing::ValuesIn(LimitCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
