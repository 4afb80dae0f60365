// Feeds arbitrary bytes to the reader of the level files. Whatever the file
// holds, the answer is a map or one line naming the file, a line and a
// column; a map it gives keeps every rule of the format, and written out
// again it reads back as the same map.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "maps/map_file.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "map file fuzz: %s\n", what);
        std::abort();
    }
}

// "FILE:LINE:COLUMN: what", the line from 1 to 31 and the column from 1 to 31.
void RequireOneLineNamingWhere(const std::string& error, const std::string& fileName)
{
    Require(error.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "the message is more than one line");
    Require(error.rfind(fileName + ":", 0) == 0, "the message does not start with the file's name");
    size_t at = fileName.size() + 1;
    for (int part = 0; part < 2; ++part) {
        const size_t end = error.find(':', at);
        Require(end != std::string::npos && end > at && end - at <= 2, "no line or column in the message");
        const int value = std::atoi(error.substr(at, end - at).c_str());
        Require(value >= 1 && value <= 31, "a line or column outside the map");
        at = end + 1;
    }
    Require(error.size() > at + 1 && error[at] == ' ', "no description after the place");
}

void RequireTheRules(const LevelMap& map)
{
    bool goodItem = false;
    for (int row = 0; row < MapRows; ++row) {
        for (int column = 0; column < MapColumns; ++column) {
            const int code = map[static_cast<size_t>(MapIndex(column, row))];
            const bool border = row == 0 || row == MapRows - 1 || column == 0 || column == MapColumns - 1;
            Require(code >= Empty && code <= BadItem, "a cell code outside the table");
            Require(border == (code == OuterWall), "the outer wall is not exactly the border");
            if (IsSnakeStartCell(column, row) || IsCellAheadOfStart(column, row))
                Require(code == Empty, "the snake's start is not free");
            goodItem = goodItem || code == GoodItem;
        }
    }
    Require(goodItem, "a map without a good item");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string fileName = "levels/42.txt";
    const MapReading reading = ReadMapText(std::string(reinterpret_cast<const char*>(data), size), fileName);
    if (!reading.Map) {
        RequireOneLineNamingWhere(reading.Error, fileName);
        return 0;
    }
    Require(reading.Error.empty(), "a map and a message together");
    RequireTheRules(*reading.Map);
    const MapReading again = ReadMapText(MapText(*reading.Map), fileName);
    Require(again.Map == reading.Map, "a written map reads back changed");
    return 0;
}
