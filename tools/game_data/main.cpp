#include <exception>
#include <iostream>

#include "tools/game_data/game_data.h"

// make-game-data <run folder>: writes the game's pictures, sounds, music and
// text files into the folder the game runs in.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-game-data <run folder>\n";
        return 2;
    }
    try {
        WriteGameData(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make-game-data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
