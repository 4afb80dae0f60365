/*
 * Keeps both names in one object that NameTheGame replaces whole. The getters return references
 * into it, and until NameTheGame runs both names are empty.
 */
#include "base/game_name.h"

#include <cstdio>

namespace {

struct GameNames {
    std::string Title;
    std::string Program;
};

GameNames Names;

} // namespace

void NameTheGame(const std::string& title, const std::string& program)
{
    Names = {title, program};
}

const std::string& GameTitle()
{
    return Names.Title;
}

const std::string& GameProgram()
{
    return Names.Program;
}

void SayOnStandardError(const std::string& line)
{
    std::fprintf(stderr, "%s: %s\n", Names.Program.c_str(), line.c_str());
    std::fflush(stderr);
}
