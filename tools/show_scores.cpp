// Prints the high-score table of a score file as the game reads it, one
// plain "NAME|SCORE" line each, for the end-to-end tests: a table saved by
// the game on any system is read back here by the game's own code.
// usage: show-scores SCORE-FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "scores/score_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: show-scores SCORE-FILE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "show-scores: cannot read %s\n", argv[1]);
        return 1;
    }
    LoadScoreTableFromText(std::string(std::istreambuf_iterator<char>(file), {}));
    for (int line = 0; line < ScoreTable.ScoreLines.Count(); ++line)
        std::printf("%s\n", ScoreTable.ScoreLines[line].c_str());
    return 0;
}
