// The command line: getopt_long reads it, the messages are the GNU tools'
// own, so that corvanel answers like any other program on the system.
#include "app/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstring>

#include "app/player_files_help.h"
#include "game/campaign.h"

#ifndef CORVANEL_VERSION
#error "CORVANEL_VERSION comes from the CMake project's version"
#endif

namespace {

// The options without a letter of their own get numbers past any character.
enum : int {
    OptionHelp = 'h',
    OptionVersion = 'V',
    OptionFullScreen = 'f',
    OptionWindow = 'w',
    OptionDataDir = 'd',
    OptionCampaign = 256,
    OptionLevel,
};

constexpr const char* ShortOptions = ":hVfwd:"; // ':' first: a missing argument is told apart

const option LongOptions[] = {
    {"help", no_argument, nullptr, OptionHelp},
    {"version", no_argument, nullptr, OptionVersion},
    {"fullscreen", no_argument, nullptr, OptionFullScreen},
    {"window", no_argument, nullptr, OptionWindow},
    {"data-dir", required_argument, nullptr, OptionDataDir},
    {"campaign", no_argument, nullptr, OptionCampaign},
    {"level", required_argument, nullptr, OptionLevel},
    {nullptr, 0, nullptr, 0},
};

// The help, in the GNU manner: what the game is, its options, the keys
// worth knowing before it starts, where its files are on this system, and
// where to report bugs. Every line fits 80 columns.
constexpr const char* HelpStart =
    "Usage: corvanel [OPTION]...\n"
    "Corvanel, an arcade snake game: steer the snake with the arrow keys, eat the\n"
    "good items, keep clear of the bad ones, the walls and your own tail.\n"
    "\n"
    "  -f, --fullscreen    play full screen this time\n"
    "  -w, --window        play in an 800 x 600 window this time\n"
    "  -d, --data-dir=DIR  read the game's pictures, sounds, music and help text\n"
    "                        from DIR\n"
    "      --campaign      play the fifty levels of the five worlds this time\n"
    "      --level=N       with --campaign, start at level N (1 to 50); such a\n"
    "                        game enters no high-score table\n"
    "  -h, --help          display this help and exit\n"
    "  -V, --version       output version information and exit\n"
    "\n"
    "While playing, P pauses, Alt+Enter switches between full screen and a\n"
    "window, and F12 saves a picture of the screen. A game controller works the\n"
    "menus and the game as well.\n"
    "\n";

constexpr const char* HelpEnd =
    "\n"
    "Report bugs to: team@corvanel.example\n"
    "Corvanel home page: <https://www.corvanel.example/>\n";

// Under the version, the lines GNU asks of a free program: who holds the
// copyright, the licence, the freedom and the lack of warranty.
constexpr const char* LicenceText =
    "Copyright (C) 2026 The Corvanel Team.\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The long name of an option, for the messages about it.
const char* LongNameOf(int value)
{
    for (const option& entry : LongOptions) {
        if (entry.name != nullptr && entry.val == value)
            return entry.name;
    }
    return nullptr;
}

// An answer that did not reach its file, in the words of the GNU tools:
// "corvanel: write error: No space left on device".
int WriteError(std::FILE* err, int reason)
{
    if (reason != 0)
        std::fprintf(err, "corvanel: write error: %s\n", std::strerror(reason));
    else
        std::fprintf(err, "corvanel: write error\n");
    return 1;
}

// The help or the version, written and pushed out to its file at once, so
// that a script keeping them never takes a file the disk had no room for as
// the answer. The reason is taken where the write fails: a text longer than
// the stream's buffer fails inside the write, and leaves the flush nothing
// to say.
int Answer(std::FILE* out, std::FILE* err, const std::string& text)
{
    int reason = 0;
    errno = 0;
    if (std::fputs(text.c_str(), out) == EOF)
        reason = errno;
    errno = 0;
    if (std::fflush(out) != 0 && reason == 0)
        reason = errno;
    if (reason == 0 && std::ferror(out) == 0)
        return 0;
    return WriteError(err, reason);
}

int Mistake(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanel: %s\nTry 'corvanel --help'.\n", message.c_str());
    return 2;
}

// getopt_long has just refused argv[optind - 1] (or the option letter
// `letter` inside it): the GNU tools' words for what was wrong.
int RefusedOption(int result, int letter, const char* word, std::FILE* err)
{
    const bool isLong = word[0] == '-' && word[1] == '-';
    // An argument given to an option that takes none ("--help=yes"): glibc's
    // getopt_long answers '?' for it, the BSDs' (MinGW's) ':', as for a
    // missing one; only the word tells them apart.
    if (isLong && std::strchr(word, '=') != nullptr && letter != 0 && LongNameOf(letter) != nullptr)
        return Mistake(err, std::string("option '--") + LongNameOf(letter) + "' doesn't allow an argument");
    if (result == ':') {
        if (isLong)
            return Mistake(err, std::string("option '--") + LongNameOf(letter) + "' requires an argument");
        return Mistake(err, std::string("option requires an argument -- '") + static_cast<char>(letter) + "'");
    }
    if (isLong)
        return Mistake(err, std::string("unrecognized option '") + word + "'");
    return Mistake(err, std::string("invalid option -- '") + static_cast<char>(letter) + "'");
}

// A level number as a player types it: decimal digits only, 1 to the
// campaign's last level.
bool ReadLevelNumber(const char* text, int& level)
{
    if (text == nullptr || *text == '\0' || std::strlen(text) > 2)
        return false;
    int value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
    }
    if (value < 1 || value > CampaignLevelCount)
        return false;
    level = value;
    return true;
}

} // namespace

const char* VersionText()
{
    return "corvanel " CORVANEL_VERSION;
}

std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& options, std::FILE* out, std::FILE* err)
{
    options = {};
    bool levelGiven = false;
    opterr = 0;  // the messages are written below, with the program's own name
    optind = 0;  // a full new start, for every call
    for (;;) {
        const int index = optind == 0 ? 1 : optind;
        const int result = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
        if (result == -1)
            break;
        switch (result) {
        case OptionHelp:
            return Answer(out, err, std::string(HelpStart) + PlayerFilesHelp + HelpEnd);
        case OptionVersion:
            return Answer(out, err, std::string(VersionText()) + "\n" + LicenceText);
        case OptionFullScreen:
            options.FullScreen = true;
            break;
        case OptionWindow:
            options.FullScreen = false;
            break;
        case OptionDataDir:
            options.DataFolder = optarg;
            break;
        case OptionCampaign:
            options.Campaign = true;
            break;
        case OptionLevel:
            if (!ReadLevelNumber(optarg, options.CampaignLevel))
                return Mistake(err, std::string("invalid level '") + optarg + "': a number from 1 to " +
                                        std::to_string(CampaignLevelCount) + " is expected");
            levelGiven = true;
            break;
        default: {
            // optind has moved past the word refused, unless a letter of a
            // group such as -fx was, where it still stands on the word.
            const int refused = optind > index ? optind - 1 : index;
            return RefusedOption(result, optopt, argv[refused < argc ? refused : argc - 1], err);
        }
        }
    }
    if (optind < argc)
        return Mistake(err, std::string("extra operand '") + argv[optind] + "'");
    if (levelGiven && !options.Campaign)
        return Mistake(err, "option '--level' is for the campaign: give '--campaign' too");
    return std::nullopt;
}

int CloseOutput(std::FILE* out, std::FILE* err, int status)
{
    // A failed write has marked the stream, and was told as it happened.
    const bool told = std::ferror(out) != 0;
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int flushReason = errno;
    errno = 0;
    const bool closed = std::fclose(out) == 0;
    const int closeReason = errno;
    if (told)
        return status;
    if (!flushed)
        return WriteError(err, flushReason);
    // Nothing was left to write: a descriptor the caller closed (`>&-`)
    // lost nothing, as for the GNU tools.
    if (!closed && closeReason != EBADF)
        return WriteError(err, closeReason);
    return status;
}
