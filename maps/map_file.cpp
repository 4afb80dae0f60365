// The reader of the level files. It stops at the first fault, in the order
// a player reading the file would meet it, and names it by line and column,
// so that whoever drew the map finds the cell at once.
#include "maps/map_file.h"

#include <algorithm>
#include <cstdio>

#include "base/string_list.h"
#include "files/file_reading.h"

namespace {

// Indexed by CellCode, so the order must follow that enum: 'o' stands at 3, GoodItem. Reading and
// writing share this table, which keeps them inverse.
constexpr char Characters[] = {'.', '#', '=', 'o', 'x'}; // by cell code

// -1 marks a character outside the table; CellFault turns it away before the code can reach the
// map.
int CodeOf(char character)
{
    for (int code = Empty; code <= BadItem; ++code)
        if (Characters[code] == character)
            return code;
    return -1;
}

// A character as the message shows it: itself when it can be read, else
// its byte value.
std::string Shown(char character)
{
    // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9.
    const auto byte = static_cast<unsigned char>(character);
    // The space is left out on purpose: quoted it would be hard to see, so it shows as byte 0x20.
    if (byte > ' ' && byte < 0x7f)
        return std::string("'") + character + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
    return hex;
}

// Line and Column count from 1, while rows and columns of the map count from 0.
struct Fault {
    int Line;
    int Column;
    std::string What;
};

// Map stays empty, which is how ReadLevelFiles recognises a failure.
MapReading Failed(const std::string& fileName, const Fault& fault)
{
    return {std::nullopt,
            fileName + ":" + std::to_string(fault.Line) + ":" + std::to_string(fault.Column) + ": " + fault.What};
}

bool OnBorder(int column, int row)
{
    return row == 0 || row == MapRows - 1 || column == 0 || column == MapColumns - 1;
}

// What is wrong with `code` at (column, row), if anything.
std::optional<std::string> CellFault(int code, char character, int column, int row)
{
    // Tested first: -1 on the border would otherwise be called an open wall, and inside it would
    // mostly pass unnoticed.
    if (code < 0)
        return "unknown character " + Shown(character) + "; a map holds only # = o x .";
    if (OnBorder(column, row) && code != OuterWall)
        return "the outer wall is open here: the border is '#' all round";
    if (!OnBorder(column, row) && code == OuterWall)
        return "an outer wall '#' inside the border; inner walls are '='";
    if (IsSnakeStartCell(column, row) && code != Empty)
        return "the snake starts on this cell, so it must be empty ('.')";
    if (IsCellAheadOfStart(column, row) && code != Empty)
        return "the snake heads through this cell at the start, so it must be empty ('.')";
    return std::nullopt;
}

// The lines of a map file, by the rules above.
MapReading ReadMapLines(const TStringList& lines, const std::string& fileName)
{
    LevelMap map{};
    for (int row = 0; row < std::min(lines.Count(), MapRows); ++row) {
        const std::string& line = lines[row];
        const int length = static_cast<int>(line.size());
        // The cells are checked before the length, so a wrong character is named ahead of a line
        // too short or too long.
        for (int column = 0; column < std::min(length, MapColumns); ++column) {
            const char character = line[static_cast<size_t>(column)];
            const int code = CodeOf(character);
            if (auto what = CellFault(code, character, column, row))
                return Failed(fileName, {row + 1, column + 1, *what});
            map[static_cast<size_t>(MapIndex(column, row))] = static_cast<int16_t>(code);
        }
        // Points at the first missing or first surplus character: 28 characters give column 29, 33
        // give column 31.
        if (length != MapColumns)
            return Failed(fileName, {row + 1, std::min(length, MapColumns) + 1,
                                     "the line has " + std::to_string(length) + " characters; a map line has " +
                                         std::to_string(MapColumns)});
    }
    if (lines.Count() < MapRows)
        return Failed(fileName, {lines.Count() + 1, 1,
                                 "the map ends after " + std::to_string(lines.Count()) + " lines; a map has " +
                                     std::to_string(MapRows)});
    if (lines.Count() > MapRows)
        return Failed(fileName, {MapRows + 1, 1, "a line past the map's " + std::to_string(MapRows) + " lines"});
    // Needs the whole map filled. No single cell is to blame, so the fault is placed at the start.
    if (std::find(map.begin(), map.end(), GoodItem) == map.end())
        return Failed(fileName, {1, 1, "no good item ('o'): the level could never be cleared"});
    return {map, {}};
}

} // namespace

char MapCharacter(int code)
{
    // Both bounds are checked before indexing. The '?' for a code out of range is no map
    // character, so such text does not read back.
    return code >= Empty && code <= BadItem ? Characters[code] : '?';
}

MapReading ReadMapText(const std::string& text, const std::string& fileName)
{
    TStringList lines;
    lines.SetText(text);
    return ReadMapLines(lines, fileName);
}

MapReading ReadMapFile(const std::string& path)
{
    std::string text;
    const FileRead read = ReadWholeFile(path, text, MostMapBytes);
    switch (read.Result) {
    case FileReadResult::Read:
        return ReadMapText(text, path);
    case FileReadResult::Missing:
        return {std::nullopt, "Cannot open file " + path};
    case FileReadResult::TooBig:
        return {std::nullopt, path + ": far bigger than a level map"};
    default:
        return {std::nullopt, path + ": " + WhyNotRead(read)};
    }
}

std::string MapText(const LevelMap& map)
{
    std::string text;
    // 31 characters for each of 30 rows, 930 in all, so appending need not reallocate.
    text.reserve(static_cast<size_t>((MapColumns + 1) * MapRows));
    for (int row = 0; row < MapRows; ++row) {
        for (int column = 0; column < MapColumns; ++column)
            text += MapCharacter(map[static_cast<size_t>(MapIndex(column, row))]);
        text += '\n';
    }
    return text;
}

LevelFiles ReadLevelFiles(const std::string& folder)
{
    LevelFiles files;
    for (int level = FirstLevelFile; level <= LevelMapCount; ++level) {
        // An empty folder must add no slash, or the path would start at the root.
        const std::string path = folder.empty() ? LevelFilePath(level) : folder + "/" + LevelFilePath(level);
        MapReading reading = ReadMapFile(path);
        if (!reading.Map) {
            // Drops the maps already read, so a caller never gets a partial set.
            files.Maps.clear();
            files.Error = reading.Error;
            return files;
        }
        // Appended in level order without gaps: level 7 lands at index 3.
        files.Maps.push_back(*reading.Map);
    }
    return files;
}
