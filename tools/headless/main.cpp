// corvanel-headless: plays an input script against the real game without a
// window and prints a hash of every frame with a line of the game's state,
// so that a changed frame shows up as a changed line. Frames can be saved as PNG files to look at.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "tools/headless/headless_game.h"
#include "tools/headless/input_script.h"
#include "tools/headless/state_line.h"

namespace {

void Usage()
{
    std::puts(
        "usage: corvanel-headless --run-folder DIR [--script FILE] [--frames N]\n"
        "                         [--hashes FILE] [--shots DIR] [--audio] [--clock SECONDS]\n"
        "  --run-folder DIR  the folder with images/, sounds/, music/ and data/\n"
        "  --script FILE     the input script (- for standard input); see input_script.h\n"
        "  --frames N        frames to run when there is no script, or past its end\n"
        "  --hashes FILE     write 'frame hash state' lines there instead of standard output\n"
        "  --shots DIR       folder for the PNG files of 'shot' commands (default .)\n"
        "  --audio           open the sound device and the synthesiser (dummy output)\n"
        "  --clock SECONDS   the calendar time the random track choice sees (default 1000)");
}

} // namespace

int main(int argc, char** argv)
{
    std::string runFolder, scriptPath, hashPath, shotFolder = ".";
    int extraFrames = 0;
    HeadlessGame::Options options;
    options.hashFrames = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--script=FILE" as well as "--script FILE" (the way a page's
        // address gives its options: tools/web/game-pre.js).
        std::optional<std::string> joined;
        if (const size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            joined = arg.substr(equals + 1);
            arg.resize(equals);
        }
        auto next = [&]() -> std::string {
            if (joined)
                return *joined;
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--run-folder")
            runFolder = next();
        else if (arg == "--script")
            scriptPath = next();
        else if (arg == "--frames")
            extraFrames = std::stoi(next());
        else if (arg == "--hashes")
            hashPath = next();
        else if (arg == "--shots")
            shotFolder = next();
        else if (arg == "--audio")
            options.withAudio = true;
        else if (arg == "--clock")
            options.calendarSeconds = std::stoll(next());
        else {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }
    if (runFolder.empty()) {
        Usage();
        return 2;
    }
    // Paths given on the command line are relative to where the driver was
    // started, not to the run folder the game changes into.
    auto absolute = [](const std::string& path) {
        return path.empty() || path[0] == '/' || path == "-" ? path : std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + path;
    };
    scriptPath = absolute(scriptPath);
    hashPath = absolute(hashPath);
    shotFolder = absolute(shotFolder);

    InputScript script;
    try {
        if (scriptPath == "-") {
            script = ParseInputScript(std::cin);
        } else if (!scriptPath.empty()) {
            std::ifstream in(scriptPath);
            if (!in) {
                std::fprintf(stderr, "corvanel-headless: cannot read %s\n", scriptPath.c_str());
                return 1;
            }
            script = ParseInputScript(in);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvanel-headless: %s\n", error.what());
        return 1;
    }

    std::ofstream hashFile;
    if (!hashPath.empty())
        hashFile.open(hashPath);
    std::ostream& hashes = hashPath.empty() ? std::cout : hashFile;

    HeadlessGame game(runFolder, options);
    const int frames = PlayScript(game, script, extraFrames, [&](int frame, const std::vector<std::string>& shots) {
        hashes << FrameLine(frame, game.FrameHash(), GameStateLine()) << '\n';
        for (const auto& name : shots)
            if (!game.SavePng(shotFolder + "/" + name))
                std::fprintf(stderr, "corvanel-headless: cannot save %s\n", name.c_str());
    });
    hashes.flush();
    std::fprintf(stderr, "corvanel-headless: %d frames, %s\n", frames, game.Running() ? "still running" : "the game ended");
    return 0;
}
