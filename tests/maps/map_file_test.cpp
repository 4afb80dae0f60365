// The reader of the level files, on bytes: what it accepts, and the one
// line it gives for each kind of bad file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "maps/map_file.h"
#include "support/test_support.h"

namespace {

// Goes to the reader along with the text; every message expected from ReadMapText begins with it.
const char* const FileName = "levels/07.txt";

// A good map: the border, an inner wall at (2, 3), a good item at (4, 4)
// and a bad item at (25, 26); everything else empty.
std::vector<std::string> GoodLines()
{
    // Lines are indexed by row, then column, both from 0, so lines[26][25] is the cell at column
    // 25, row 26.
    std::vector<std::string> lines(30, "#" + std::string(28, '.') + "#");
    lines[0] = lines[29] = std::string(30, '#');
    lines[3][2] = '=';
    lines[4][4] = 'o';
    lines[26][25] = 'x';
    return lines;
}

// Puts the end after the last line too. With the default end each map line takes 31 bytes, so the
// cell at (column, row) is byte row * 31 + column of the text.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// A fatal assertion in here leaves only this helper; the calling test runs on.
void ExpectTheGoodMap(const MapReading& reading)
{
    // Has to be fatal: the map is dereferenced below.
    ASSERT_TRUE(reading.Map.has_value()) << reading.Error;
    EXPECT_EQ(reading.Error, "");
    const LevelMap& map = *reading.Map;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 30; ++column) {
            // The border is tested first, so the three single cells only matter inside it.
            int expected = Empty;
            if (row == 0 || row == 29 || column == 0 || column == 29)
                expected = OuterWall;
            else if (column == 2 && row == 3)
                expected = InnerWall;
            else if (column == 4 && row == 4)
                expected = GoodItem;
            else if (column == 25 && row == 26)
                expected = BadItem;
            // The index is written out with plain numbers, which pins the layout of a LevelMap as
            // well: row after row, 30 cells each.
            ASSERT_EQ(map[static_cast<size_t>(row * 30 + column)], expected) << column << ", " << row;
        }
    }
}

TEST(MapFileTest, ReadsEveryLineEndTheGameAccepts)
{
    const std::vector<std::string> lines = GoodLines();
    std::string mixed;
    for (size_t i = 0; i < lines.size(); ++i)
        mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // The junk after byte 0 is given with its length, 7, because a string made from the bare
    // literal would stop at the byte 0 and be empty, leaving the case no different from the LF
    // one. Read as a line, the junk would be a fault past the map's 30 lines.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF", Joined(lines, "\n")},
        {"CR LF", Joined(lines, "\r\n")},
        {"lone CR", Joined(lines, "\r")},
        {"mixed", mixed},
        {"no line end after the last line", Joined(lines).substr(0, Joined(lines).size() - 1)},
        {"anything after a byte 0 is not read", Joined(lines) + std::string("\0=junk\n", 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheGoodMap(ReadMapText(c.text, FileName));
    }
}

// Checks both directions: the text comes back byte for byte, with LF after every line including
// the last, and the written text reads as an equal map.
TEST(MapFileTest, AWrittenMapReadsBackTheSame)
{
    const std::string text = Joined(GoodLines());
    const MapReading reading = ReadMapText(text, FileName);
    ASSERT_TRUE(reading.Map.has_value()) << reading.Error;
    EXPECT_EQ(MapText(*reading.Map), text);
    EXPECT_EQ(ReadMapText(MapText(*reading.Map), FileName).Map, reading.Map);
}

TEST(MapFileTest, ItemsAndWallsBesideTheStartAreAllowed)
{
    // Only the start cells and the three ahead of the head must be empty:
    // the cells above, below and beyond them may hold anything.
    std::vector<std::string> lines = GoodLines();
    // The head starts at column 13 of row 15 and moves left, so columns 12, 11 and 10 must be
    // empty and column 9 is the first one free. The tail is at column 17, which makes 18 free too.
    lines[15][9] = '=';  // four cells ahead of the head
    lines[15][18] = 'x'; // behind the tail
    lines[14][13] = 'o'; // above the head
    lines[16][10] = '='; // below a cell ahead
    const MapReading reading = ReadMapText(Joined(lines), FileName);
    ASSERT_TRUE(reading.Map.has_value()) << reading.Error;
    EXPECT_EQ((*reading.Map)[15 * 30 + 9], InnerWall);
    EXPECT_EQ((*reading.Map)[15 * 30 + 18], BadItem);
    EXPECT_EQ((*reading.Map)[14 * 30 + 13], GoodItem);
}

// One broken text and the whole message it must give. Lines and columns count from 1 in the
// message, from 0 in the code that breaks the map.
struct BadFile {
    const char* name;
    // Called in the loop, so each case makes its own text when its turn comes.
    std::function<std::string()> text;
    const char* message;
};

// The good map with one change made to its lines.
std::function<std::string()> Changed(std::function<void(std::vector<std::string>&)> change)
{
    // The change is captured by value because the returned function outlives this call. Each call
    // starts from fresh good lines, so no case sees another's change.
    return [change] {
        std::vector<std::string> lines = GoodLines();
        change(lines);
        return Joined(lines);
    };
}

// Takes the column first, while the message gives the line first: Cell(5, 9, 'k') is reported at
// 10:6.
std::function<std::string()> Cell(int column, int row, char character)
{
    return Changed([=](std::vector<std::string>& lines) {
        lines[static_cast<size_t>(row)][static_cast<size_t>(column)] = character;
    });
}

TEST(MapFileTest, EachBadFileIsOneLineNamingWhere)
{
    const std::string onlyCharacters = "; a map holds only # = o x .";
    const BadFile cases[] = {
        {"a line one short", Changed([](auto& l) { l[7].pop_back(); }),
         "levels/07.txt:8:30: the line has 29 characters; a map line has 30"},
        {"a line one long", Changed([](auto& l) { l[7] += "."; }),
         "levels/07.txt:8:31: the line has 31 characters; a map line has 30"},
        {"an empty line", Changed([](auto& l) { l[12].clear(); }),
         "levels/07.txt:13:1: the line has 0 characters; a map line has 30"},
        {"a space at the end of a line", Changed([](auto& l) { l[2] += " "; }),
         "levels/07.txt:3:31: the line has 31 characters; a map line has 30"},
        {"an unknown letter", Cell(5, 9, 'k'),
         "levels/07.txt:10:6: unknown character 'k'; a map holds only # = o x ."},
        {"a capital O", Cell(20, 4, 'O'),
         "levels/07.txt:5:21: unknown character 'O'; a map holds only # = o x ."},
        {"a tab", Cell(3, 3, '\t'),
         "levels/07.txt:4:4: unknown character byte 0x09; a map holds only # = o x ."},
        {"a space", Cell(3, 3, ' '),
         "levels/07.txt:4:4: unknown character byte 0x20; a map holds only # = o x ."},
        {"a byte above 127", Cell(8, 20, '\xE9'),
         "levels/07.txt:21:9: unknown character byte 0xE9; a map holds only # = o x ."},
        {"a gap in the top wall", Cell(12, 0, '.'),
         "levels/07.txt:1:13: the outer wall is open here: the border is '#' all round"},
        {"an inner wall in the right border", Cell(29, 20, '='),
         "levels/07.txt:21:30: the outer wall is open here: the border is '#' all round"},
        {"an item in the bottom corner", Cell(0, 29, 'o'),
         "levels/07.txt:30:1: the outer wall is open here: the border is '#' all round"},
        {"an outer wall inside the field", Cell(5, 5, '#'),
         "levels/07.txt:6:6: an outer wall '#' inside the border; inner walls are '='"},
        {"a wall on the snake's head", Cell(13, 15, '='),
         "levels/07.txt:16:14: the snake starts on this cell, so it must be empty ('.')"},
        {"an item on the snake's tail", Cell(17, 15, 'x'),
         "levels/07.txt:16:18: the snake starts on this cell, so it must be empty ('.')"},
        {"an item right ahead of the head", Cell(12, 15, 'o'),
         "levels/07.txt:16:13: the snake heads through this cell at the start, so it must be empty ('.')"},
        {"a wall three cells ahead", Cell(10, 15, '='),
         "levels/07.txt:16:11: the snake heads through this cell at the start, so it must be empty ('.')"},
        {"no good item", Cell(4, 4, '.'), "levels/07.txt:1:1: no good item ('o'): the level could never be cleared"},
        {"only bad items", Cell(4, 4, 'x'), "levels/07.txt:1:1: no good item ('o'): the level could never be cleared"},
        {"a line missing", Changed([](auto& l) { l.pop_back(); }),
         "levels/07.txt:30:1: the map ends after 29 lines; a map has 30"},
        {"an empty file", [] { return std::string(); },
         "levels/07.txt:1:1: the map ends after 0 lines; a map has 30"},
        {"an empty line after the map", Changed([](auto& l) { l.push_back(""); }),
         "levels/07.txt:31:1: a line past the map's 30 lines"},
        {"a second map after the first", [] { return Joined(GoodLines()) + Joined(GoodLines()); },
         "levels/07.txt:31:1: a line past the map's 30 lines"},
        {"a byte 0 in the middle of a line ends the text there",
         [] {
             std::string text = Joined(GoodLines());
             // Eleven lines of 31 bytes, then five characters: the twelfth line is cut to 5
             // characters, and the fault lies at column 6.
             text[11 * 31 + 5] = '\0';
             return text;
         },
         "levels/07.txt:12:6: the line has 5 characters; a map line has 30"},
        {"the first fault in reading order", Changed([](auto& l) {
             l[20][3] = '?';
             l[6][29] = '.';
         }),
         "levels/07.txt:7:30: the outer wall is open here: the border is '#' all round"},
        {"a bad character comes before a short line's length", Changed([](auto& l) { l[9] = "#..k"; }),
         "levels/07.txt:10:4: unknown character 'k'; a map holds only # = o x ."},
    };
    // The message is compared whole, so a change to the reader's wording has to be made in the
    // table as well.
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const MapReading reading = ReadMapText(c.text(), FileName);
        // A faulty file gives no map at all, not the part read before the fault.
        EXPECT_FALSE(reading.Map.has_value());
        EXPECT_EQ(reading.Error, c.message);
    }
}

TEST(MapFileTest, CrLfLinesCountTheSameAsLfLines)
{
    // A fault is placed by line and column whatever the line ends are.
    std::vector<std::string> lines = GoodLines();
    lines[17][21] = '!';
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const MapReading reading = ReadMapText(Joined(lines, end), FileName);
        EXPECT_EQ(reading.Error, "levels/07.txt:18:22: unknown character '!'; a map holds only # = o x .");
    }
}

TEST(MapFileTest, ReadsAFileFromDiskAndNamesAMissingOne)
{
    const std::string path = WriteFileFixture("good-map.txt", Joined(GoodLines(), "\r\n"));
    ExpectTheGoodMap(ReadMapFile(path));

    std::vector<std::string> lines = GoodLines();
    lines[2][0] = '.';
    const std::string bad = WriteFileFixture("bad-map.txt", Joined(lines, "\r\n"));
    // The message begins with the path as it was passed in, folder included.
    EXPECT_EQ(ReadMapFile(bad).Error, bad + ":3:1: the outer wall is open here: the border is '#' all round");

    const std::string missing = TempFolder() + "/no-such-map.txt";
    const MapReading reading = ReadMapFile(missing);
    EXPECT_FALSE(reading.Map.has_value());
    // Nothing was read, so this message has no line or column.
    EXPECT_EQ(reading.Error, "Cannot open file " + missing);
}

TEST(MapFileTest, LevelFilesAreNamedByTwoDigits)
{
    EXPECT_EQ(LevelFilePath(4), "levels/04.txt");
    EXPECT_EQ(LevelFilePath(10), "levels/10.txt");
    EXPECT_EQ(LevelFilePath(50), "levels/50.txt");
}

// Gives each test a folder of its own making, with a good file for every level that is read from a
// file. A test then spoils the files it needs to.
class LevelFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = TempFolder() + "/level-files";
        // Clears what an earlier test or run left there; a folder that does not exist is no error.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/levels");
        // Every level its own map: the good map with the item moved along.
        for (int level = FirstLevelFile; level <= LevelMapCount; ++level) {
            std::vector<std::string> lines = GoodLines();
            // Without the shared item, the one placed next is the only good item, so a map can be
            // told by where it lies.
            lines[4][4] = '.';
            // Quotient and remainder give each level its own cell, always within columns 1 to 28:
            // level 4 goes to column 5 of row 1, level 28 to column 1 of row 2, level 50 to column
            // 23 of row 2. These rows are clear of the inner wall in row 3 and of the snake's
            // start in row 15.
            lines[1 + level / 28][1 + level % 28] = 'o';
            Write(level, Joined(lines, "\r\n"));
        }
    }

    void Write(int level, const std::string& text)
    {
        // Binary mode keeps the line ends as given on every platform. The stream is a temporary,
        // closed at the end of the statement, so the file is complete before anything reads it. A
        // file already there is replaced.
        std::ofstream(folder_ + "/" + LevelFilePath(level), std::ios::binary) << text;
    }

    std::string folder_;
};

TEST_F(LevelFilesTest, ReadsEveryLevelInOrder)
{
    const LevelFiles files = ReadLevelFiles(folder_);
    EXPECT_EQ(files.Error, "");
    // Fatal, since the loop below indexes the list up to the last level.
    ASSERT_EQ(files.Maps.size(), static_cast<size_t>(LevelMapCount - FirstLevelFile + 1));
    // The map of the first level file is at index 0. Level 30, for example, must have its item at
    // column 3 of row 2, index 63; a map out of its place would have it elsewhere.
    for (int level = FirstLevelFile; level <= LevelMapCount; ++level)
        EXPECT_EQ(files.Maps[static_cast<size_t>(level - FirstLevelFile)][(1 + level / 28) * 30 + 1 + level % 28],
                  GoodItem)
            << "level " << level;
}

TEST_F(LevelFilesTest, TheFirstBadOrMissingFileIsTheAnswer)
{
    std::filesystem::remove(folder_ + "/levels/31.txt");
    std::vector<std::string> lines = GoodLines();
    // Column 15 of row 15 is the middle of the snake, which fills columns 13 to 17.
    lines[15][15] = 'x';
    Write(23, Joined(lines));
    LevelFiles files = ReadLevelFiles(folder_);
    // The levels before 23 read well, yet none of their maps is handed out.
    EXPECT_TRUE(files.Maps.empty());
    EXPECT_EQ(files.Error, folder_ + "/levels/23.txt:16:16: the snake starts on this cell, so it must be empty ('.')");

    // With 23 mended, the missing 31 is the first fault left. It was there on the first read as
    // well, hidden behind the lower level.
    Write(23, Joined(GoodLines()));
    files = ReadLevelFiles(folder_);
    EXPECT_TRUE(files.Maps.empty());
    EXPECT_EQ(files.Error, "Cannot open file " + folder_ + "/levels/31.txt");
}

} // namespace
