/*
 * Checks how a string list splits text into lines, joins them again, and is loaded from and saved
 * to files. One table of texts is run through SetText and through a file, so both ways in must
 * give the same lines. The remaining tests cover the CR LF written on saving, the errors raised
 * for paths that cannot be opened or created, and the index limits of Insert and Delete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/exceptions.h"
#include "files/string_list_file.h"
#include "support/test_support.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps the line ends as they are on disk; text mode on Windows would turn CR LF
    // into LF and hide what was written.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// CR LF counts as one end, but LF followed by CR as two: in "a\n\rb" the LF ends "a", the CR ends
// an empty line, and "b" is left. A last line needs no end, and an end at the very end adds no
// empty line. The texts with a zero byte give their length, since a plain literal would be cut
// there before the list saw it.
const SplitCase SplitCases[] = {
    {"CrLf", "ACE|350\r\nBOB|200\r\n", {"ACE|350", "BOB|200"}},
    {"LoneCr", "ACE|350\rBOB|200\r", {"ACE|350", "BOB|200"}},
    {"LoneLf", "ACE|350\nBOB|200\n", {"ACE|350", "BOB|200"}},
    {"Mixed", "a\r\nb\rc\nd\r\n", {"a", "b", "c", "d"}},
    {"LfThenCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
    {"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
    {"TrailingCrAlone", "a\r", {"a"}},
    {"OnlyALineEnd", "\r\n", {""}},
    {"EmptyLinesBetweenEnds", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
    {"ByteZeroCutsTheText", std::string("a\r\nb\0c\r\nd\r\n", 11), {"a", "b"}},
    {"ByteZeroFirst", std::string("\0a\r\n", 4), {}},
    {"Empty", "", {}},
    {"HighBytesKept", "\xE9t\xE9\r\n", {"\xE9t\xE9"}},
};

class StringListSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringListSplit, SetTextSplitsAtEveryKindOfLineEnd)
{
    TStringList list;
    // This line must be gone afterwards: setting the text replaces the list and does not add to
    // it.
    list.Add("left over");
    list.SetText(GetParam().text);
    EXPECT_EQ(Lines(list), GetParam().lines);
}

TEST_P(StringListSplit, LoadFromFileReadsTheBytesTheSameWay)
{
    const std::string path = WriteFileFixture(std::string("split-") + GetParam().name + ".txt", GetParam().text);
    TStringList list;
    list.Add("left over");
    LoadStringList(list, path);
    EXPECT_EQ(Lines(list), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Files, StringListSplit, ::testing::ValuesIn(SplitCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StringList, TextEndsEveryLineWithCrLf)
{
    TStringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("ACE|350");
    list.Add("");
    list.Add("|7");
    EXPECT_EQ(list.Text(), "ACE|350\r\n\r\n|7\r\n");
}

// The file starts with a lone CR, a lone LF and an unfinished last line, so the CR LF after each
// of the three lines can only come from the save.
TEST(StringList, SaveWritesCrLfAfterEveryLineAndLoadsBackTheSameLines)
{
    const std::string path = WriteFileFixture("save-round-trip.txt", "a\rb\nc");
    TStringList list;
    LoadStringList(list, path);
    SaveStringList(list, path);
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc\r\n");

    TStringList reloaded;
    LoadStringList(reloaded, path);
    EXPECT_EQ(Lines(reloaded), Lines(list));
}

// The file holds text beforehand, so an empty result shows that the old content was dropped.
TEST(StringList, SaveOfAnEmptyListWritesAnEmptyFile)
{
    const std::string path = WriteFileFixture("save-empty.txt", "old\r\n");
    SaveStringList(TStringList(), path);
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(StringList, LoadOfAMissingFileRaisesCannotOpen)
{
    const std::string path = TempFolder() + "/no-such-file.dat";
    TStringList list;
    try {
        LoadStringList(list, path);
        FAIL() << "no error raised";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
    }
}

TEST(StringList, LoadOfAFolderRaisesCannotOpen)
{
    const std::string path = TempFolder() + "/a-folder.dat";
    std::filesystem::create_directories(path);
    TStringList list;
    EXPECT_THROW(LoadStringList(list, path), EFOpenError);
}

// Run as root, a read-only folder stops nothing; a save is made to fail by
// a missing folder or a folder standing where the file should be.
TEST(StringList, SaveThatCannotCreateTheFileRaisesCannotCreateAndKeepsWhatWasThere)
{
    const std::string blocked = TempFolder() + "/blocked.sco";
    // The folder inside makes the blocked path a folder that is not empty, and its survival shows
    // that the failed save removed nothing.
    std::filesystem::create_directories(blocked + "/inside");
    const std::string paths[] = {TempFolder() + "/missing-folder/scores.sco", blocked};
    TStringList list;
    list.Add("ACE|350");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        try {
            SaveStringList(list, path);
            FAIL() << "no error raised";
        } catch (const EFCreateError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    // Nor may the failed save leave a file of this name beside the target.
    EXPECT_FALSE(std::filesystem::exists(blocked + ".new"));
}

TEST(StringList, InsertAndDeleteKeepTheOrderAndRefuseIndexesOutsideTheList)
{
    TStringList list;
    list.SetText("b\r\nd\r\n");
    list.Insert(0, "a");
    list.Insert(2, "c");
    // The list holds four lines here, so index 4 is one past the last and appends.
    list.Insert(4, "e");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    list.Delete(4);
    list.Delete(0);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "c", "d"}));

    // With three lines left, Insert takes 0 to 3 and Delete 0 to 2, so 4 and 3 are the first
    // indexes refused. The count at the end shows that the refused calls changed nothing.
    EXPECT_THROW(list.Insert(4, "x"), Exception);
    EXPECT_THROW(list.Insert(-1, "x"), Exception);
    EXPECT_THROW(list.Delete(3), Exception);
    EXPECT_THROW(TStringList().Delete(0), Exception);
    EXPECT_EQ(list.Count(), 3);
}

} // namespace
