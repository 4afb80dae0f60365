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

    const ProgramRun noFolder = RunGame("--data-dir /no/such/folder");
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err, "corvanel: cannot use the data folder '/no/such/folder': No such file or directory\n");
}
