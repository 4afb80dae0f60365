#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <exception>
#include <iostream>

#include "tools/game_data/game_data.h"
#include "tools/game_data/install_files.h"

// make-game-data <run folder> [<install folder>]: writes the game's
// pictures, sounds, music and text files into the folder the game runs in,
// and the icon and the starting score table for an installation.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make-game-data <run folder> [<install folder>]\n";
        return 2;
    }
    try {
        WriteGameData(argv[1]);
        if (argc == 3)
            WriteInstallFiles(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "make-game-data: " << e.what() << "\n";
        return 1;
    }
    // Cairo's lettering leaves font caches behind; hand them back so that a
    // leak checker sees a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
