// The real program's command line, run as a shell runs it: the answers and
// exit statuses a player sees in a terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// What the real program does with `arguments`: its exit status, standard
// output and standard error, run without any display to open.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun RunGame(const std::string& arguments)
{
    const fs::path folder = fs::path(TempFolder()) / "program-run";
    fs::create_directories(folder);
    const std::string game = (fs::path(RunFolder()).parent_path() / "corvanel").string();
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                                game + "' " + arguments + " >out.txt 2>err.txt";
    ProgramRun run;
    const int result = std::system(command.c_str());
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    std::ifstream out(folder / "out.txt"), err(folder / "err.txt");
    run.out.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

} // namespace

// The program itself, without a display: it answers and ends, and never
// tries to open a window.
TEST(CommandLineOfTheProgram, AnswersWithoutADisplay)
{
    const ProgramRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: corvanel", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const ProgramRun version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(std::string("corvanel ") + CORVANEL_VERSION + "\nCopyright (C) ", 0), 0u) << version.out;
    EXPECT_EQ(version.err, "");

    const ProgramRun bogus = RunGame("--bogus");
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.err, "corvanel: unrecognized option '--bogus'\nTry 'corvanel --help'.\n");

    const ProgramRun missing = RunGame("--data-dir");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "corvanel: option '--data-dir' requires an argument\nTry 'corvanel --help'.\n");
}

// A data folder the game cannot play from is refused before the display is
// looked for: one line naming the folder, the status 1, no window (without a
// display, a program that went on would say that it found none instead).
TEST(CommandLineOfTheProgram, RefusesADataFolderWithoutTheGamesData)
{
    const fs::path empty = fs::path(TempFolder()) / "empty data folder";
    fs::create_directories(empty);
    const fs::path partial = fs::path(TempFolder()) / "data without sounds";
    fs::remove_all(partial);
    fs::create_directories(partial);
    LinkFixture(RunFolder() + "/images", (partial / "images").string());
    struct Case {
        std::string arguments;
        std::string line;
    };
    const Case cases[] = {
        {"--data-dir=", "corvanel: cannot use the data folder '': the name is empty"},
        {"-d ''", "corvanel: cannot use the data folder '': the name is empty"},
        {"--data-dir /no/such/folder",
         "corvanel: cannot use the data folder '/no/such/folder': No such file or directory"},
        {"--data-dir '" + empty.string() + "'", "corvanel: cannot use the data folder '" + empty.string() +
                                                    "': the game's data is not there (images/intro.bmp: No such "
                                                    "file or directory)"},
        {"--data-dir='" + partial.string() + "'", "corvanel: cannot use the data folder '" + partial.string() +
                                                      "': the game's data is not there (sounds/splash.wav: No such "
                                                      "file or directory)"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunGame(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.line + "\n") << c.arguments;
    }
}
