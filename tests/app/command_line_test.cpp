// The command line as a player or a script uses it: every option and the
// GNU tools' own words for every mistake.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Going back to the start is needed twice over: the writes left the position at the end, and a
// stream open for both needs repositioning between writing and reading. The file stays open, and
// closing it is left to the caller.
std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[512];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    return text;
}

// A newline ends a line and does not begin another, so "a\nb\n" gives two lines, while an empty
// line in the middle is kept. A missing last newline therefore goes unnoticed here, and a test
// that cares must look for it itself.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A file that cannot be opened reads as an empty text without an error, so the tests either assert
// that something was read or search for words that an empty text cannot hold.
std::string ReadTextFile(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An empty status means that the game goes on to play with the options; a value is the exit status
// to end with.
struct Outcome {
    std::optional<int> status;
    CommandLine options;
    std::string out;
    std::string err;
};

// The command line read with its answers written to `out`, which is left
// open and not read back, and its messages kept.
Outcome ReadInto(std::vector<std::string> words, std::FILE* out)
{
    // The program's name is given with a whole path, while the messages expected by the tests
    // start with plain "corvanel: ". It must go in before the pointers are taken, since inserting
    // moves the strings.
    words.insert(words.begin(), "/usr/lib/games/corvanel/corvanel");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // By C's convention the argument list ends in a null pointer, which is not counted: the count
    // passed below is that of the words, one less than the size of argv.
    argv.push_back(nullptr);
    std::FILE* err = std::tmpfile();
    Outcome outcome;
    outcome.status = ReadCommandLine(static_cast<int>(words.size()), argv.data(), outcome.options, out, err);
    // A temporary file is gone once closed, so its text has to be taken first.
    outcome.err = ReadAll(err);
    std::fclose(err);
    return outcome;
}

// Gives the answers a temporary file of their own and reads it back, for the tests in which
// writing them is meant to succeed.
Outcome Read(std::vector<std::string> words)
{
    std::FILE* out = std::tmpfile();
    Outcome outcome = ReadInto(std::move(words), out);
    outcome.out = ReadAll(out);
    std::fclose(out);
    return outcome;
}

// An empty fullScreen means that neither --window nor --fullscreen was given, which is not the
// same as false; likewise an empty dataFolder differs from a folder named "".
struct PlayCase {
    std::vector<std::string> words;
    std::optional<bool> fullScreen;
    std::optional<std::string> dataFolder;
};

class CommandLineToPlay : public ::testing::TestWithParam<PlayCase> {};

// The line is held without the "corvanel: " before it and the hint after it, both of which the
// test adds.
struct MistakeCase {
    std::vector<std::string> words;
    std::string firstLine;
};

class CommandLineMistake : public ::testing::TestWithParam<MistakeCase> {};

} // namespace

TEST_P(CommandLineToPlay, GivesTheOptionsAndNoStatus)
{
    const PlayCase& c = GetParam();
    const Outcome outcome = Read(c.words);
    EXPECT_FALSE(outcome.status.has_value());
    EXPECT_EQ(outcome.options.FullScreen, c.fullScreen);
    EXPECT_EQ(outcome.options.DataFolder, c.dataFolder);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

// Where options disagree the last one wins, even inside one word: -fw is -f and then -w, so it
// ends as false. A long name may be cut short, as in --win, and a short option's value may follow
// in the same word, as in -dmine.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineToPlay,
    ::testing::Values(PlayCase{{}, std::nullopt, std::nullopt}, PlayCase{{"--window"}, false, std::nullopt},
                      PlayCase{{"-w"}, false, std::nullopt}, PlayCase{{"--win"}, false, std::nullopt},
                      PlayCase{{"--fullscreen"}, true, std::nullopt}, PlayCase{{"-f"}, true, std::nullopt},
                      PlayCase{{"--window", "--fullscreen"}, true, std::nullopt}, PlayCase{{"-fw"}, false, std::nullopt},
                      PlayCase{{"--data-dir", "/usr/share/games/corvanel"}, std::nullopt, "/usr/share/games/corvanel"},
                      PlayCase{{"--data-dir=/srv/corvanel"}, std::nullopt, "/srv/corvanel"},
                      PlayCase{{"-d", "data dir"}, std::nullopt, "data dir"},
                      PlayCase{{"-dmine"}, std::nullopt, "mine"},
                      // The launcher's folder first, the player's own after it.
                      PlayCase{{"--data-dir", "/shipped", "--window", "--data-dir", "/mine"}, false, "/mine"},
                      PlayCase{{"--"}, std::nullopt, std::nullopt},
                      // An empty name is kept, to be refused, not taken for the current folder.
                      PlayCase{{"--data-dir="}, std::nullopt, ""}, PlayCase{{"-d", ""}, std::nullopt, ""}));

// The unknown option after the help word goes unreported, since the answer is given as soon as the
// help is reached. Searching backwards from position 0 with rfind can only match at the very
// start, so it serves as a test of how the text begins.
TEST(CommandLine, HelpGoesToStandardOutputAndEndsWithZero)
{
    for (const char* word : {"--help", "-h", "--he"}) {
        const Outcome outcome = Read({word, "--bogus"});
        EXPECT_EQ(outcome.status, 0) << word;
        EXPECT_EQ(outcome.out.rfind("Usage: corvanel [OPTION]...\n", 0), 0u) << outcome.out;
        for (const char* option : {"--fullscreen", "--window", "--data-dir=DIR", "--help", "--version"})
            EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(CommandLine, EveryHelpLineFitsEightyColumns)
{
    for (const std::string& line : Lines(Read({"--help"}).out)) {
        // This counts bytes, which equal columns only while each byte is a printable ASCII
        // character; the loop below holds the text to that.
        EXPECT_LE(line.size(), 80u) << line;
        for (const char c : line)
            EXPECT_TRUE(c >= ' ' && c <= '~') << "not one column a byte: " << line;
    }
}

// The help ends as GNU's do, with the addresses the package gives: the
// contact of its copyright file and the home page of its AppStream data.
TEST(CommandLine, HelpEndsWithWhereToReportBugsAndTheHomePage)
{
    const std::vector<std::string> lines = Lines(Read({"--help"}).out);
    ASSERT_GE(lines.size(), 3u);
    // The empty line sets the two addresses apart from the options above them.
    EXPECT_EQ(lines[lines.size() - 3], "");
    EXPECT_EQ(lines[lines.size() - 2], "Report bugs to: team@corvanel.example");
    EXPECT_EQ(lines[lines.size() - 1], "Corvanel home page: <https://www.corvanel.example/>");
    const std::string copyright = ReadTextFile(fs::path(SourceFolder()) / "packaging/copyright");
    EXPECT_NE(copyright.find("Upstream-Contact: The Corvanel Team <team@corvanel.example>\n"), std::string::npos);
    EXPECT_NE(copyright.find("Source: https://www.corvanel.example/\n"), std::string::npos);
    const std::string appStream =
        ReadTextFile(fs::path(SourceFolder()) / "packaging/org.example.corvanel.metainfo.xml.in");
    EXPECT_NE(appStream.find("<url type=\"homepage\">https://www.corvanel.example/</url>"), std::string::npos);
}

// The manual page tells of every option the help lists.
TEST(CommandLine, TheManualTellsOfEveryOptionOfTheHelp)
{
    const std::string manual = ReadTextFile(fs::path(SourceFolder()) / "packaging/corvanel.6.in");
    ASSERT_FALSE(manual.empty());
    int options = 0;
    for (const std::string& line : Lines(Read({"--help"}).out)) {
        // "  -d, --data-dir=DIR" and "      --campaign": an option's line.
        const size_t first = line.find_first_not_of(' ');
        // Lines that start at the margin, such as the usage, are passed over, and so are empty
        // ones. The npos test has to come before the indexing, because npos is not less than 2 and
        // would reach far outside the line.
        if (first < 2 || first == std::string::npos || line[first] != '-')
            continue;
        // "  -d, --data-dir=DIR  read ...": the long name, in the manual's
        // escaped dashes.
        const size_t start = line.find("--") + 2;
        // The name runs up to the first space or equals sign: in "  -d, --data-dir=DIR" start is 8
        // and the equals sign stands at 16, leaving the eight letters of "data-dir". With neither
        // sign, the name runs to the end of the line.
        const std::string name = line.substr(start, line.find_first_of(" =", start) - start);
        std::string escaped = "\\-\\-";
        // Each dash within the name is escaped too, so data-dir is looked for as \-\-data\-dir.
        for (const char c : name)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(escaped), std::string::npos) << name;
        ++options;
    }
    // The count keeps the test from passing on a loop that recognized no option line. It has to
    // change along with the options listed in the help.
    EXPECT_EQ(options, 7);
}

TEST(CommandLine, VersionIsTheProjectsAndEndsWithZero)
{
    for (const char* word : {"--version", "-V"}) {
        const Outcome outcome = Read({"--window", word});
        EXPECT_EQ(outcome.status, 0);
        // The first line is compared with its newline. Were there no newline at all, npos + 1
        // would wrap to 0 and the empty result would fail the comparison.
        EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n') + 1), std::string("corvanel ") + CORVANEL_VERSION + "\n");
        EXPECT_EQ(outcome.err, "");
    }
}

// An answer that never reached its file is no answer: a script that asked
// for it learns so from the status, and the player from one line. The file
// here is opened for reading only, so every write to it fails, on any
// system.
TEST(CommandLine, AnAnswerThatCannotBeWrittenIsOneLineAndEndsWithOne)
{
    const fs::path path = fs::path(TempFolder()) / "answer opened for reading.txt";
    for (const char* word : {"--help", "--version", "-V"}) {
        // Made afresh and empty on each pass, so that opening it for reading succeeds and the size
        // checked at the end can only come from this pass.
        std::ofstream(path).close();
        std::FILE* out = std::fopen(path.string().c_str(), "r");
        ASSERT_NE(out, nullptr);
        const Outcome outcome = ReadInto({word}, out);
        std::fclose(out);
        EXPECT_EQ(outcome.status, 1) << word;
        EXPECT_EQ(outcome.err.rfind("corvanel: write error", 0), 0u) << word << ": " << outcome.err;
        EXPECT_EQ(Lines(outcome.err).size(), 1u) << word << ": " << outcome.err;
        // Lines would count a message without its final newline as one line just the same, so the
        // newline is checked apart.
        EXPECT_TRUE(!outcome.err.empty() && outcome.err.back() == '\n') << word;
        EXPECT_EQ(fs::file_size(path), 0u) << word;
    }
}

// GNU's lines under the version: the holder of the copyright as the
// package's copyright file names it, and the licence the package is under.
TEST(CommandLine, VersionCarriesTheCopyrightAndTheLicence)
{
    const std::vector<std::string> lines = Lines(Read({"--version"}).out);
    ASSERT_EQ(lines.size(), 5u);
    std::string packaged;
    for (const std::string& line : Lines(ReadTextFile(fs::path(SourceFolder()) / "packaging/copyright"))) {
        // Only the first such field counts, and the assertion after the loop tells a missing one
        // from a holder that differs.
        if (line.rfind("Copyright: ", 0) == 0) {
            packaged = line.substr(std::string("Copyright: ").size());
            break;
        }
    }
    ASSERT_FALSE(packaged.empty());
    EXPECT_EQ(lines[1], "Copyright (C) " + packaged + ".");
    EXPECT_EQ(lines[2], "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.");
    EXPECT_EQ(lines[3], "This is free software: you are free to change and redistribute it.");
    EXPECT_EQ(lines[4], "There is NO WARRANTY, to the extent permitted by law.");
}

TEST_P(CommandLineMistake, IsOneLineAndTheHintOnStandardErrorAndEndsWithTwo)
{
    const MistakeCase& c = GetParam();
    const Outcome outcome = Read(c.words);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "corvanel: " + c.firstLine + "\nTry 'corvanel --help'.\n");
    EXPECT_EQ(outcome.out, "");
}

// The level cases try both sides of the range, 0 and 51, and texts with a number in them that are
// still refused: 1x for what follows it, ' 7' for the space before it. In -fx the f is accepted
// and only the x is named. After a bare -- even --help is an operand.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, CommandLineMistake,
    ::testing::Values(MistakeCase{{"--bogus"}, "unrecognized option '--bogus'"},
                      MistakeCase{{"--bogus=3"}, "unrecognized option '--bogus=3'"},
                      MistakeCase{{"--window", "--fullscreenx"}, "unrecognized option '--fullscreenx'"},
                      MistakeCase{{"-x"}, "invalid option -- 'x'"},
                      MistakeCase{{"-fx"}, "invalid option -- 'x'"},
                      MistakeCase{{"--data-dir"}, "option '--data-dir' requires an argument"},
                      MistakeCase{{"--window", "-d"}, "option requires an argument -- 'd'"},
                      MistakeCase{{"--help=please"}, "option '--help' doesn't allow an argument"},
                      MistakeCase{{"--window=yes"}, "option '--window' doesn't allow an argument"},
                      MistakeCase{{"scores.sco"}, "extra operand 'scores.sco'"},
                      MistakeCase{{"--window", "--", "--help"}, "extra operand '--help'"},
                      MistakeCase{{"--level=5"}, "option '--level' is for the campaign: give '--campaign' too"},
                      MistakeCase{{"--campaign", "--level"}, "option '--level' requires an argument"},
                      MistakeCase{{"--campaign", "--level=0"}, "invalid level '0': a number from 1 to 50 is expected"},
                      MistakeCase{{"--campaign", "--level=51"}, "invalid level '51': a number from 1 to 50 is expected"},
                      MistakeCase{{"--campaign", "--level=1x"}, "invalid level '1x': a number from 1 to 50 is expected"},
                      MistakeCase{{"--campaign", "--level= 7"}, "invalid level ' 7': a number from 1 to 50 is expected"},
                      MistakeCase{{"--campaign", "--level=-3"}, "invalid level '-3': a number from 1 to 50 is expected"},
                      MistakeCase{{"--campaign=yes"}, "option '--campaign' doesn't allow an argument"}));

// The campaign for this run, from the first level or the one asked for.
struct CampaignCase {
    std::vector<std::string> words;
    bool campaign;
    // Stays at 1 when no level is asked for, with or without the campaign.
    int level;
};

class CommandLineCampaign : public ::testing::TestWithParam<CampaignCase> {};

TEST_P(CommandLineCampaign, ChoosesTheCampaignAndItsFirstLevel)
{
    const CampaignCase& c = GetParam();
    const Outcome outcome = Read(c.words);
    EXPECT_FALSE(outcome.status.has_value()) << outcome.err;
    EXPECT_EQ(outcome.options.Campaign, c.campaign);
    EXPECT_EQ(outcome.options.CampaignLevel, c.level);
    EXPECT_EQ(outcome.err, "");
}

// The level may come before --campaign, so whether it has its campaign can be judged only after
// the later words are read. A leading zero is accepted, 07 being level 7, and 50 is the highest
// level allowed.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineCampaign,
    ::testing::Values(CampaignCase{{}, false, 1}, CampaignCase{{"--campaign"}, true, 1},
                      CampaignCase{{"--campaign", "--level=15"}, true, 15},
                      CampaignCase{{"--level", "50", "--campaign"}, true, 50},
                      CampaignCase{{"--camp", "--lev=1"}, true, 1},
                      CampaignCase{{"--campaign", "--level=07", "--window"}, true, 7}));

// Both readings happen in one process, the first ending on a mistake. Anything it left behind,
// such as a position among the words, would show in the second, which must find -w as its first
// option.
TEST(CommandLine, ReadingAgainStartsAfresh)
{
    EXPECT_EQ(Read({"--bogus"}).status, 2);
    const Outcome outcome = Read({"-w"});
    EXPECT_FALSE(outcome.status.has_value());
    EXPECT_EQ(outcome.options.FullScreen, false);
}
