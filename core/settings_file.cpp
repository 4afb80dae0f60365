// The settings file, read with inih (the common INI reader) and written as a
// whole, the safe way, on the file writer's thread.
#include "core/settings_file.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/file_reading.h"
#include "platform/user_folders.h"

namespace {

// The settings the file may hold, each with its place in KeptSettings.
struct SettingName {
    const char* Section;
    const char* Name;
    bool KeptSettings::*Value;
};

constexpr SettingName SettingNames[] = {
    {"options", "music", &KeptSettings::MusicOn},
    {"options", "sound", &KeptSettings::SoundOn},
    {"display", "fullscreen", &KeptSettings::FullScreen},
    {"campaign", "open", &KeptSettings::CampaignOpen},
    {"campaign", "play", &KeptSettings::CampaignPlay},
};

// At most this many problems are named one by one; a file that has more
// is damaged throughout, and one more line says how many were left out.
constexpr size_t MostProblemsNamed = 5;

// Section and setting names and the words for on and off are ASCII, in any
// case.
bool SameWord(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// "on" and "off", and the other ways INI files say yes and no.
bool ReadSwitch(const char* text, bool& value)
{
    for (const char* yes : {"on", "yes", "true", "1"}) {
        if (SameWord(text, yes)) {
            value = true;
            return true;
        }
    }
    for (const char* no : {"off", "no", "false", "0"}) {
        if (SameWord(text, no)) {
            value = false;
            return true;
        }
    }
    return false;
}

struct ParseState {
    KeptSettings settings;
    std::vector<std::string>* problems = nullptr;
};

int TakeSetting(void* user, const char* section, const char* name, const char* value)
{
    auto& state = *static_cast<ParseState*>(user);
    for (const SettingName& setting : SettingNames) {
        if (!SameWord(section, setting.Section) || !SameWord(name, setting.Name))
            continue;
        if (!ReadSwitch(value, state.settings.*setting.Value)) {
            state.problems->push_back(std::string("'") + name + " = " + value + "' in [" + section +
                                      "] is neither on nor off; " + name + " stays " +
                                      (state.settings.*setting.Value ? "on" : "off"));
        }
        return 1;
    }
    const std::string where = section[0] == '\0' ? "before any [section]" : std::string("in [") + section + "]";
    state.problems->push_back(std::string("unknown setting '") + name + "' " + where + ", ignored");
    // Not an error for the reader: it goes on with the next line.
    return 1;
}

void Complain(const std::string& line)
{
    std::fprintf(stderr, "corvanel: %s\n", line.c_str());
}

// Reads the whole file into `text`. A missing file gives false with no
// `failure`; any other trouble (a folder in its place, no permission, a
// read error) gives false and says what it was. Never raises: a settings
// file is no reason for the game not to start.
bool ReadSettingsFile(const std::string& path, std::string& text, std::string& failure)
{
    // A settings file is a few lines; anything far bigger is not one.
    constexpr std::uint64_t MostBytes = 64 * 1024;
    const FileRead read = ReadWholeFile(path, text, MostBytes);
    switch (read.Result) {
    case FileReadResult::Read:
        return true;
    case FileReadResult::Missing:
        break;
    case FileReadResult::NotOpened:
        failure = std::string("cannot be opened (") + std::strerror(read.Error) + ")";
        break;
    case FileReadResult::NotRead:
        failure = std::string("cannot be read (") + std::strerror(read.Error) + ")";
        break;
    case FileReadResult::TooBig:
        failure = "is far too big for a settings file";
        break;
    }
    return false;
}

} // namespace

std::string SettingsFilePath()
{
    return ConfigFolder() + "/corvanel/settings.ini";
}

KeptSettings ParseSettings(const std::string& text, std::vector<std::string>& problems)
{
    ParseState state;
    state.problems = &problems;
    const int firstBadLine = ini_parse_string(text.c_str(), TakeSetting, &state);
    if (firstBadLine > 0)
        problems.push_back("line " + std::to_string(firstBadLine) + " is not a setting and is ignored");
    else if (firstBadLine < 0)
        problems.push_back("the file could not be read; the settings keep their defaults");
    // The reader stops at a byte 0; what follows it is lost, as for a line
    // that could not be read.
    if (text.find('\0') != std::string::npos)
        problems.push_back("the file holds a byte 0; what follows it is ignored");
    return state.settings;
}

std::string SettingsText(const KeptSettings& settings)
{
    auto word = [](bool on) { return on ? "on" : "off"; };
    std::ostringstream out;
    out << "# Corvanel's settings: written by the game when you change them, read when it starts.\n"
        << "\n[options]\n"
        << "music = " << word(settings.MusicOn) << "\n"
        << "sound = " << word(settings.SoundOn) << "\n"
        << "\n[display]\n"
        << "fullscreen = " << word(settings.FullScreen) << "\n";
    // Only a player who has opened the campaign (or played it from the
    // command line and chosen it) finds it in the file.
    if (settings.CampaignOpen || settings.CampaignPlay)
        out << "\n[campaign]\n"
            << "open = " << word(settings.CampaignOpen) << "\n"
            << "play = " << word(settings.CampaignPlay) << "\n";
    return out.str();
}

KeptSettings LoadKeptSettings(const std::string& path)
{
    std::string text;
    std::string failure;
    if (!ReadSettingsFile(path, text, failure)) {
        // No file is the first run; anything else is worth a word.
        if (!failure.empty())
            Complain(path + ": " + failure + "; the settings keep their defaults");
        return {};
    }
    std::vector<std::string> problems;
    const KeptSettings settings = ParseSettings(text, problems);
    for (size_t i = 0; i < problems.size() && i < MostProblemsNamed; ++i)
        Complain(path + ": " + problems[i]);
    if (problems.size() > MostProblemsNamed)
        Complain(path + ": " + std::to_string(problems.size() - MostProblemsNamed) + " more problems left unnamed");
    return settings;
}

SettingsKeeper::SettingsKeeper(std::string path, const KeptSettings& inFile, const KeptSettings& inForce)
    : path_(std::move(path)),
      inFile_(inFile),
      seen_(inForce),
      writer_([](const std::string& failed) { Complain("the settings could not be saved in " + failed); })
{
    writer_.CreateMissingFolder = true;
}

void SettingsKeeper::Observe(const KeptSettings& now)
{
    if (now == seen_)
        return;
    // Only what changed is taken over: a choice made for this run alone
    // stays out of the file while it is not touched.
    for (const SettingName& setting : SettingNames) {
        if (now.*setting.Value != seen_.*setting.Value)
            inFile_.*setting.Value = now.*setting.Value;
    }
    seen_ = now;
    writer_.Start(path_, SettingsText(inFile_));
}
