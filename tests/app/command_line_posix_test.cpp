// The real program's command line, run as a shell runs it: the answers and
// exit statuses a player sees in a terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// What the real program does with `arguments`: its exit status, standard
// output and standard error, run without any display to open. Its standard
// output goes where the shell's redirection `output` sends it.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun RunGame(const std::string& arguments, const std::string& output = ">out.txt")
{
    const fs::path folder = fs::path(TempFolder()) / "program-run";
    fs::create_directories(folder);
    fs::remove(folder / "out.txt");
    const std::string game = (fs::path(RunFolder()).parent_path() / "corvanel").string();
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                                game + "' " + arguments + " " + output + " 2>err.txt";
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

// The answers of the real program where they cannot go: a full disk
// (/dev/full takes no byte) or a standard output the shell closed. As with
// the GNU tools, the answer lost is one line on standard error and the
// status 1; a mistake keeps its own status and words, having nothing to
// write on standard output; and an output that takes the answer ends with 0.
TEST(CommandLineOfTheProgram, AnAnswerThatCannotBeWrittenEndsWithOne)
{
    const std::string full = "corvanel: write error: No space left on device\n";
    const std::string closed = "corvanel: write error: Bad file descriptor\n";
    const std::string mistake = "corvanel: unrecognized option '--bogus'\nTry 'corvanel --help'.\n";
    struct Case {
        std::string arguments;
        std::string output;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"--help", ">/dev/full", 1, full},
        {"--version", ">/dev/full", 1, full},
        {"-V", ">/dev/full", 1, full},
        {"--window --help", ">/dev/full", 1, full},
        {"--help", ">&-", 1, closed},
        {"--version", ">&-", 1, closed},
        {"--bogus", ">/dev/full", 2, mistake},
        {"--bogus", ">&-", 2, mistake},
        {"--help", ">/dev/null", 0, ""},
        {"--version", ">/dev/null", 0, ""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunGame(c.arguments, c.output);
        EXPECT_EQ(run.status, c.status) << c.arguments << " " << c.output;
        EXPECT_EQ(run.err, c.err) << c.arguments << " " << c.output;
    }
    // And the answer written in full where it can be, to the last line.
    const ProgramRun written = RunGame("--help", ">out.txt");
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "");
    EXPECT_NE(written.out.find("\nCorvanel home page: <https://www.corvanel.example/>\n"), std::string::npos) << written.out;
}

namespace {

// The words of the command line, as a program's argv.
struct Arguments {
    explicit Arguments(std::vector<std::string> words) : Words(std::move(words))
    {
        Words.insert(Words.begin(), "corvanel");
        for (std::string& word : Words)
            Pointers.push_back(word.data());
        Pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(Words.size()); }
    std::vector<std::string> Words;
    std::vector<char*> Pointers;
};

std::string ReadBack(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

} // namespace

// The reason is the write's own, whether the answer fails as it is written
// (a text longer than the stream's buffer) or only as it is pushed out.
TEST(CommandLineAnswer, OnAFullDiskSaysSoAndEndsWithOne)
{
    struct Case {
        const char* word;
        size_t buffer; // 0: the stream's own, which holds either answer whole
    };
    char small[64];
    for (const Case c : {Case{"--help", 0}, Case{"--version", 0}, Case{"--help", sizeof small},
                         Case{"--version", sizeof small}}) {
        std::FILE* out = std::fopen("/dev/full", "w");
        ASSERT_NE(out, nullptr);
        if (c.buffer != 0)
            std::setvbuf(out, small, _IOFBF, c.buffer);
        std::FILE* err = std::tmpfile();
        Arguments arguments({c.word});
        CommandLine options;
        const std::optional<int> status = ReadCommandLine(arguments.Count(), arguments.Pointers.data(), options, out, err);
        EXPECT_EQ(status, 1) << c.word << ", buffer " << c.buffer;
        EXPECT_EQ(ReadBack(err), "corvanel: write error: No space left on device\n") << c.word << ", buffer " << c.buffer;
        // The failure was told once: closing says no more, and keeps the status.
        EXPECT_EQ(CloseOutput(out, err, 1), 1);
        EXPECT_EQ(ReadBack(err), "corvanel: write error: No space left on device\n") << c.word << ", buffer " << c.buffer;
        std::fclose(err);
    }
}

// What is still waiting in the stream when it is closed is written then, or
// said lost; a descriptor closed under a stream with nothing waiting in it
// lost nothing.
TEST(CommandLineAnswer, ClosingTheOutputTellsWhatItCouldNotWrite)
{
    struct Case {
        const char* file;
        const char* waiting; // written, not yet pushed out
        bool closeUnder;     // the descriptor closed under the stream
        int status;
        int wanted;
        std::string err;
    };
    const Case cases[] = {
        {"/dev/full", "corvanel 1.0\n", false, 0, 1, "corvanel: write error: No space left on device\n"},
        {"/dev/full", "", false, 0, 0, ""},
        {"/dev/full", "", false, 2, 2, ""},
        {"/dev/null", "corvanel 1.0\n", true, 0, 1, "corvanel: write error: Bad file descriptor\n"},
        {"/dev/null", "", true, 0, 0, ""},
        {"/dev/null", "", true, 2, 2, ""},
        {"/dev/null", "corvanel 1.0\n", false, 0, 0, ""},
        {"/dev/null", "corvanel 1.0\n", false, 2, 2, ""},
    };
    for (const Case& c : cases) {
        // The messages' file first, so that it cannot take the number of
        // a descriptor closed below.
        std::FILE* err = std::tmpfile();
        std::FILE* out = std::fopen(c.file, "w");
        ASSERT_NE(out, nullptr);
        std::fputs(c.waiting, out);
        if (c.closeUnder)
            close(fileno(out));
        EXPECT_EQ(CloseOutput(out, err, c.status), c.wanted) << c.file << " '" << c.waiting << "'";
        EXPECT_EQ(ReadBack(err), c.err) << c.file << " '" << c.waiting << "'";
        std::fclose(err);
    }
}
