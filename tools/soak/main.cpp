// corvanel-soak: a long run of the real game with seeded random input, for
// finding crashes, sanitizer reports and memory that keeps growing. It
// prints the resident memory now and then and fails when memory still grows
// after the first minute of play (3600 frames) by more than the limit
// (under AddressSanitizer freed memory waits in quarantine, so a sanitized
// run is given a larger limit and judged by its reports).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/application.h"
#include "tools/headless/headless_game.h"
#include "tools/soak/random_player.h"

namespace {

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: corvanel-soak RUN-FOLDER FRAMES [SEED] [GROWTH-LIMIT-KIB]\n");
        return 2;
    }
    const std::string runFolder = argv[1];
    const long frames = std::atol(argv[2]);
    const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::atol(argv[3])) : 1;
    const long growthLimit = argc > 4 ? std::atol(argv[4]) : 2048;
    const long settled = 3600;

    // The soak saves records into its run folder; give it a copy.
    const std::string folder = "/tmp/corvanel-soak-" + std::to_string(getpid());
    if (std::system(("rm -rf '" + folder + "' && cp -r '" + runFolder + "' '" + folder + "'").c_str()) != 0) {
        std::fprintf(stderr, "corvanel-soak: cannot copy %s\n", runFolder.c_str());
        return 1;
    }

    // The random player may still find a way out of the game (the Exit
    // entry, or Escape on the menu once a key release frees the latch): the
    // program then ends through its quit path, and the soak starts it again.
    long residentAtSettle = 0, residentMax = 0, restarts = 0;
    {
        RandomPlayer player(seed);
        auto game = std::make_unique<HeadlessGame>(folder);
        for (long frame = 0; frame < frames; ++frame) {
            player.Act(*game);
            game->Frame();
            if (!game->Running()) {
                game.reset();
                game = std::make_unique<HeadlessGame>(folder);
                ++restarts;
            }
            if (frame == settled)
                residentAtSettle = ResidentKiB();
            if (frame > settled && frame % 2000 == 0) {
                const long resident = ResidentKiB();
                residentMax = std::max(residentMax, resident);
                if (frame % 10000 == 0) {
                    std::printf("frame %ld: %ld KiB resident, %ld restarts, %zu errors shown\n", frame, resident, restarts,
                                Application.ShownErrors.size());
                    std::fflush(stdout);
                }
            }
        }
    }
    std::error_code leftBehind; // a copy that cannot be removed only costs disk space
    std::filesystem::remove_all(folder, leftBehind);

    const long growth = residentMax > 0 ? residentMax - residentAtSettle : 0;
    std::printf("soak: %ld frames, seed %u, %ld restarts, resident %ld KiB after the first minute, growth %ld KiB (limit %ld)\n",
                frames, seed, restarts, residentAtSettle, growth, growthLimit);
    if (growth > growthLimit) {
        std::printf("soak: 0 passed, 1 failed\n");
        return 1;
    }
    std::printf("soak: 1 passed, 0 failed\n");
    return 0;
}
