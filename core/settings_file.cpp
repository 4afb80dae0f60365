// The settings file, read with inih (the common INI reader); the game's own
// values are written into the player's file, the safe way, on the file
// writer's thread.
#include "core/settings_file.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "base/game_name.h"
#include "core/game_files.h"
#include "files/file_reading.h"
#include "files/kept_changes.h"
#include "files/safe_file.h"
#include "platform/user_folders.h"

namespace {

// The settings the file may hold, each with its place in KeptSettings: a
// switch, on or off, or a number from 1 to Most.
struct SettingName {
    const char* Section;
    const char* Name;
    bool KeptSettings::*Value;
    bool ChangedSettings::*Changed;
    int KeptSettings::*Number = nullptr;
    int Most = 0;
};

constexpr SettingName SettingNames[] = {
    {"options", "music", &KeptSettings::MusicOn, &ChangedSettings::MusicOn},
    {"options", "sound", &KeptSettings::SoundOn, &ChangedSettings::SoundOn},
    {"display", "fullscreen", &KeptSettings::FullScreen, &ChangedSettings::FullScreen},
    {"campaign", "open", &KeptSettings::CampaignUnlocked, &ChangedSettings::CampaignUnlocked},
    {"campaign", "play", &KeptSettings::CampaignChosen, &ChangedSettings::CampaignChosen},
    {"campaign", "world", nullptr, &ChangedSettings::CampaignWorld, &KeptSettings::CampaignWorld, WorldCount},
};

// The value of `setting` in `settings`, as the file writes it.
std::string ValueWord(const SettingName& setting, const KeptSettings& settings)
{
    if (setting.Number != nullptr)
        return std::to_string(settings.*setting.Number);
    return settings.*setting.Value ? "on" : "off";
}

bool SameValue(const SettingName& setting, const KeptSettings& a, const KeptSettings& b)
{
    return setting.Number != nullptr ? a.*setting.Number == b.*setting.Number : a.*setting.Value == b.*setting.Value;
}

void CopyValue(const SettingName& setting, const KeptSettings& from, KeptSettings& to)
{
    if (setting.Number != nullptr)
        to.*setting.Number = from.*setting.Number;
    else
        to.*setting.Value = from.*setting.Value;
}

// The words a save says of a file the player made read-only.
constexpr const char* ReadOnlyFailure = "read-only";

// At most this many problems are named one by one; a file that has more
// is damaged throughout, and one more line says how many were left out.
constexpr size_t MostProblemsNamed = 5;

// Section and setting names and the words for on and off are ASCII, in any
// case.
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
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

// A whole number from 1 to `most`, in plain digits.
bool ReadNumber(const char* text, int most, int& value)
{
    const std::string_view digits(text);
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int number = std::stoi(std::string(digits));
    if (number < 1 || number > most)
        return false;
    value = number;
    return true;
}

struct ParseState {
    KeptSettings settings;
    std::vector<std::string>* problems = nullptr;
    ChangedSettings present; // the settings the text sets
};

int TakeSetting(void* user, const char* section, const char* name, const char* value)
{
    auto& state = *static_cast<ParseState*>(user);
    for (const SettingName& setting : SettingNames) {
        if (!SameWord(section, setting.Section) || !SameWord(name, setting.Name))
            continue;
        state.present.*setting.Changed = true;
        if (setting.Number != nullptr) {
            if (!ReadNumber(value, setting.Most, state.settings.*setting.Number))
                state.problems->push_back(std::string("'") + name + " = " + value + "' in [" + section +
                                          "] is not a number from 1 to " + std::to_string(setting.Most) + "; " +
                                          name + " stays " + ValueWord(setting, state.settings));
            return 1;
        }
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

// The longest line the reader takes whole: room for CR LF and the string's
// end.
constexpr size_t LongestSettingsLine = INI_MAX_LINE - 3;

// The reader takes lines of fewer than INI_MAX_LINE bytes; a longer one it
// cuts, and its versions differ in what they make of the rest (another line,
// or an error). The game reads them alike everywhere: a long comment is a
// comment, any other long line is not a setting. What follows a byte 0 is
// never read, so it is left out here too.
std::string WithLongLinesSettled(const std::string& text)
{
    const std::string_view read(text.c_str());
    std::string settled;
    settled.reserve(read.size());
    size_t start = 0;
    while (start < read.size()) {
        size_t end = read.find('\n', start);
        if (end == std::string_view::npos)
            end = read.size();
        std::string_view line = read.substr(start, end - start);
        if (line.size() > LongestSettingsLine) {
            const size_t first = line.find_first_not_of(" \t");
            const bool comment = first != std::string_view::npos && (line[first] == ';' || line[first] == '#');
            line = comment ? std::string_view() : std::string_view("?"); // "?" is no setting
        }
        settled.append(line);
        if (end < read.size())
            settled.push_back('\n');
        start = end + 1;
    }
    return settled;
}

void Complain(const std::string& line)
{
    SayOnStandardError(PrintableText(line));
}

// Reads the whole file into `text`. A missing file gives false with no
// `failure`; any other trouble (a folder in its place, no permission, a
// read error) gives false and says what it was. Never raises: a settings
// file is no reason for the game not to start.
bool ReadSettingsFile(const std::string& path, std::string& text, std::string& failure, bool& cut)
{
    // A settings file is a few lines; of anything far bigger, the lines at
    // its top are read, which is where the game writes its own.
    const FileRead read = ReadFileStart(path, text, MostSettingsBytes, cut);
    switch (read.Result) {
    case FileReadResult::Read:
        // A line cut in the middle is not read as a whole one.
        if (cut)
            text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
        return true;
    case FileReadResult::Missing:
        break;
    case FileReadResult::NotOpened:
        failure = std::string("cannot be opened (") + std::strerror(read.Error) + ")";
        break;
    case FileReadResult::NotRead:
        failure = std::string("cannot be read (") + std::strerror(read.Error) + ")";
        break;
    case FileReadResult::NotAFile:
        failure = "is not a regular file";
        break;
    case FileReadResult::TooBig:
        break; // never from a read of the file's start
    }
    return false;
}

// A line of a settings file, as inih reads it: its text without the line end
// and the blanks around it.
std::string_view Trimmed(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t\r\v\f");
    if (first == std::string_view::npos)
        return {};
    const auto last = line.find_last_not_of(" \t\r\v\f");
    return line.substr(first, last - first + 1);
}

// What the reader makes of one line, so that a save changes a setting where
// the next start reads it, and adds one where it will be read.
struct LineMeaning {
    enum Kind { Other, Section, Setting, Continuation } What = Other;
    std::string_view Name; // the section opened, or the setting set
};

// The reader's rules, line by line: inih reads a line that begins with a
// blank after a setting of the same section as more of that setting's
// value; it takes a section's name as it stands between the brackets; it
// skips a byte-order mark before the first line; and a line longer than it
// takes is, as WithLongLinesSettled has it, no setting at all.
class LineReader {
public:
    LineMeaning Read(std::string_view line, bool first)
    {
        if (first && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        if (line.size() > LongestSettingsLine)
            return {};
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            return {};
        if (afterSetting_ && trimmed.data() != line.data())
            return {LineMeaning::Continuation, {}};
        if (trimmed[0] == '[') {
            const auto end = trimmed.find(']');
            if (end == std::string_view::npos)
                return {};
            afterSetting_ = false;
            return {LineMeaning::Section, trimmed.substr(1, end - 1)};
        }
        const auto delimiter = trimmed.find_first_of("=:");
        if (delimiter == std::string_view::npos)
            return {};
        afterSetting_ = true;
        return {LineMeaning::Setting, Trimmed(trimmed.substr(0, delimiter))};
    }

private:
    bool afterSetting_ = false;
};

// The line `line` (without its line end) with its value replaced by
// `value`; the name, the spacing before the value and a comment after it
// stay.
std::string WithValue(std::string_view line, const char* value)
{
    const auto delimiter = line.find_first_of("=:");
    auto valueStart = line.find_first_not_of(" \t", delimiter + 1);
    if (valueStart == std::string_view::npos)
        valueStart = line.size();
    // inih takes a ";" after a blank as the start of a comment.
    std::string_view rest = line.substr(valueStart);
    std::string_view after;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == ';' && (rest[i - 1] == ' ' || rest[i - 1] == '\t')) {
            auto blanks = rest.find_last_not_of(" \t", i - 1);
            after = rest.substr(blanks == std::string_view::npos ? 0 : blanks + 1);
            break;
        }
    }
    if (after.empty() && !rest.empty() && rest.back() == '\r')
        after = "\r";
    std::string result(line.substr(0, valueStart));
    if (valueStart == line.size() && (result.empty() || (result.back() != ' ' && result.back() != '\t')))
        result += ' ';
    result += value;
    result += after;
    return result;
}

} // namespace

std::string SettingsFilePath()
{
    return ConfigFolder() + "/" + GameProgram() + "/settings.ini";
}

KeptSettings ParseSettings(const std::string& text, std::vector<std::string>& problems, ChangedSettings* present)
{
    ParseState state;
    state.problems = &problems;
    const int firstBadLine = ini_parse_string(WithLongLinesSettled(text).c_str(), TakeSetting, &state);
    if (firstBadLine > 0)
        problems.push_back("line " + std::to_string(firstBadLine) + " is not a setting and is ignored");
    else if (firstBadLine < 0)
        problems.push_back("the file could not be read; the settings keep their defaults");
    // The reader stops at a byte 0; what follows it is lost, as for a line
    // that could not be read.
    if (text.find('\0') != std::string::npos)
        problems.push_back("the file holds a byte 0; what follows it is ignored");
    if (present != nullptr)
        *present = state.present;
    return state.settings;
}

std::string SettingsText(const KeptSettings& settings)
{
    auto word = [](bool on) { return on ? "on" : "off"; };
    std::ostringstream out;
    out << "# " << GameTitle() << "'s settings: written by the game when you change them, read when it starts.\n"
        << "\n[options]\n"
        << "music = " << word(settings.MusicOn) << "\n"
        << "sound = " << word(settings.SoundOn) << "\n"
        << "\n[display]\n"
        << "fullscreen = " << word(settings.FullScreen) << "\n";
    // Only a player who has opened the campaign (or played it from the
    // command line and chosen it) finds it in the file.
    if (settings.CampaignUnlocked || settings.CampaignChosen)
        out << "\n[campaign]\n"
            << "open = " << word(settings.CampaignUnlocked) << "\n"
            << "play = " << word(settings.CampaignChosen) << "\n";
    // The furthest world reached, once it is past the first.
    if (settings.CampaignWorld > 1)
        out << (settings.CampaignUnlocked || settings.CampaignChosen ? "" : "\n[campaign]\n")
            << "world = " << settings.CampaignWorld << "\n";
    return out.str();
}

std::string ChangedSettingsText(const KeptSettings& settings, const ChangedSettings& changed)
{
    std::string text;
    std::string section;
    for (const SettingName& setting : SettingNames) {
        if (!(changed.*setting.Changed))
            continue;
        if (section != setting.Section) {
            section = setting.Section;
            text += "[" + section + "]\n";
        }
        text += std::string(setting.Name) + " = " + ValueWord(setting, settings) + "\n";
    }
    return text;
}

namespace {

// The game's settings changed in `text`, every line the reader reads of it
// looked at by the reader's own rules (LineReader).
std::string UpdatedReadText(const std::string& text, const KeptSettings& settings, const ChangedSettings& changed)
{
    // The file's lines, each with its line end.
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    const std::string lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";

    bool found[std::size(SettingNames)] = {};
    // Where a missing setting of a section goes: after the last line of the
    // section's last block that is not blank.
    std::vector<std::pair<std::string, size_t>> sectionEnds;
    std::string section;
    LineReader reader;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const bool ended = !line.empty() && line.back() == '\n';
        if (ended)
            line.remove_suffix(1);
        const LineMeaning meaning = reader.Read(line, i == 0);
        if (meaning.What == LineMeaning::Section) {
            section = meaning.Name;
            sectionEnds.emplace_back(section, i + 1);
            continue;
        }
        if (!Trimmed(line).empty() && !sectionEnds.empty() && SameWord(sectionEnds.back().first, section))
            sectionEnds.back().second = i + 1;
        if (meaning.What != LineMeaning::Setting)
            continue;
        for (size_t k = 0; k < std::size(SettingNames); ++k) {
            const SettingName& setting = SettingNames[k];
            if (!SameWord(section, setting.Section) || !SameWord(meaning.Name, setting.Name))
                continue;
            found[k] = true;
            if (changed.*setting.Changed)
                lines[i] = WithValue(line, ValueWord(setting, settings).c_str()) + (ended ? "\n" : "");
            // A line holds one setting; and `line` and the name looked into
            // the line just replaced.
            break;
        }
    }

    // The missing ones, from the last to the first place, so that the
    // places still to come keep their line numbers.
    std::vector<std::pair<size_t, std::string>> inserts;
    std::string appended;
    for (size_t k = 0; k < std::size(SettingNames); ++k) {
        const SettingName& setting = SettingNames[k];
        if (found[k] || !(changed.*setting.Changed))
            continue;
        const std::string line = std::string(setting.Name) + " = " + ValueWord(setting, settings) + lineEnd;
        const auto place = std::find_if(sectionEnds.rbegin(), sectionEnds.rend(),
                                        [&](const auto& end) { return SameWord(end.first, setting.Section); });
        if (place != sectionEnds.rend()) {
            inserts.emplace_back(place->second, line);
            continue;
        }
        const std::string header = std::string("[") + setting.Section + "]" + lineEnd;
        if (appended.find(header) == std::string::npos)
            appended += lineEnd + header;
        appended += line;
    }
    std::stable_sort(inserts.begin(), inserts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [place, line] : inserts) {
        // After a last line without a line end, the new one starts a line.
        if (place > 0 && !lines[place - 1].empty() && lines[place - 1].back() != '\n')
            lines[place - 1] += lineEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place), line);
    }
    std::string result;
    for (const std::string& line : lines)
        result += line;
    if (!appended.empty()) {
        if (!result.empty() && result.back() != '\n')
            result += lineEnd;
        result += appended;
    }
    return result;
}

// Whether the next start reads the `changed` settings of `text` as
// `settings` has them.
bool ReadsAs(const std::string& text, const KeptSettings& settings, const ChangedSettings& changed)
{
    std::vector<std::string> problems;
    const KeptSettings read = ParseSettings(std::string(ReadSettingsPart(text)), problems);
    for (const SettingName& setting : SettingNames) {
        if (changed.*setting.Changed && !SameValue(setting, read, settings))
            return false;
    }
    return true;
}

} // namespace

std::string_view ReadSettingsPart(std::string_view text)
{
    // What the start reads: the whole lines within the file's first
    // MostSettingsBytes, up to a byte 0.
    if (text.size() > MostSettingsBytes) {
        const size_t lastEnd = text.substr(0, MostSettingsBytes).find_last_of('\n');
        text = text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    }
    return text.substr(0, text.find('\0'));
}

std::string UpdatedSettingsText(const std::string& text, const KeptSettings& settings,
                                const ChangedSettings& changed)
{
    if (text.empty())
        return SettingsText(settings);
    // The part the start never reads (after a byte 0, past the reader's
    // window) is kept as it is, and nothing is written into it.
    const std::string read(ReadSettingsPart(text));
    const std::string updated = UpdatedReadText(read, settings, changed);
    if (std::string whole = updated + text.substr(read.size()); ReadsAs(whole, settings, changed))
        return whole;
    // What the save added pushed a setting out of the reader's window: the
    // part the start never reads goes, as its warning said it would not be
    // read.
    if (ReadsAs(updated, settings, changed))
        return updated;
    // Lines the reader takes for more of a setting's value follow the one
    // changed: the file is written anew, with the values it holds.
    std::vector<std::string> problems;
    KeptSettings all = ParseSettings(read, problems);
    for (const SettingName& setting : SettingNames) {
        if (changed.*setting.Changed)
            CopyValue(setting, settings, all);
    }
    return SettingsText(all);
}

std::string PrintableText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 sequence starting here, or 0.
        size_t length = 0;
        if (byte >= 0x20 && byte < 0x7f)
            length = 1;
        else if (byte >= 0xc2 && byte <= 0xf4) {
            const size_t wanted = byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
            bool whole = i + wanted <= text.size();
            for (size_t k = 1; whole && k < wanted; ++k)
                whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
            // No overlong forms, surrogates or code points past U+10FFFF.
            if (whole) {
                const auto second = static_cast<unsigned char>(text[i + 1]);
                if ((byte == 0xe0 && second < 0xa0) || (byte == 0xed && second >= 0xa0) ||
                    (byte == 0xf0 && second < 0x90) || (byte == 0xf4 && second >= 0x90))
                    whole = false;
            }
            length = whole ? wanted : 0;
        }
        if (length == 0) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

namespace {

// The changes kept beside the settings file by runs that could not save
// them, taken over `settings` oldest first.
KeptSettings WithKeptChanges(KeptSettings settings, const std::vector<std::string>& kept)
{
    for (const std::string& change : kept) {
        std::vector<std::string> problems;
        ChangedSettings present;
        const KeptSettings values = ParseSettings(change, problems, &present);
        for (const SettingName& setting : SettingNames) {
            if (present.*setting.Changed)
                CopyValue(setting, values, settings);
        }
    }
    return settings;
}

std::vector<std::string> KeptChangesBeside(const std::string& path)
{
    std::vector<std::string> changes;
    for (const KeptChange& change : ChangesKeptBeside(path))
        changes.push_back(change.Bytes);
    return changes;
}

} // namespace

KeptSettings LoadKeptSettings(const std::string& path)
{
    std::string text;
    std::string failure;
    bool cut = false;
    if (!ReadSettingsFile(path, text, failure, cut)) {
        // No file is the first run; anything else is worth a word.
        if (!failure.empty())
            Complain(path + ": " + failure + "; the settings keep their defaults");
        return WithKeptChanges({}, KeptChangesBeside(path));
    }
    std::vector<std::string> problems;
    const KeptSettings settings = ParseSettings(text, problems);
    if (cut)
        problems.insert(problems.begin(), "is far bigger than a settings file; only the lines in its first " +
                                              std::to_string(MostSettingsBytes / 1024) + " KiB are read");
    for (size_t i = 0; i < problems.size() && i < MostProblemsNamed; ++i)
        Complain(path + ": " + problems[i]);
    if (problems.size() > MostProblemsNamed)
        Complain(path + ": " + std::to_string(problems.size() - MostProblemsNamed) + " more problems left unnamed");
    return WithKeptChanges(settings, KeptChangesBeside(path));
}

SettingsKeeper::SettingsKeeper(std::string path, const KeptSettings& inFile, const KeptSettings& inForce)
    : path_(std::move(path)),
      inFile_(inFile),
      seen_(inForce),
      writer_([this](const std::string& failed, const std::string& reason) {
          if (reason != ReadOnlyFailure) {
              Complain("the settings could not be saved in " + failed + ": " + reason);
              return;
          }
          if (!toldReadOnly_.exchange(true))
              Complain(failed + " is read-only: it is left as it is, and the settings changed hold for this run");
      })
{
    writer_.CreateMissingFolder = true;
    // Changes an earlier run kept beside the file go into it now.
    if (!ChangesKeptBeside(path_).empty())
        StartSave({});
}

void SettingsKeeper::Observe(const KeptSettings& now)
{
    if (now == seen_)
        return;
    // Only what changed is taken over: a choice made for this run alone
    // stays out of the file while it is not touched.
    for (const SettingName& setting : SettingNames) {
        if (!SameValue(setting, now, seen_)) {
            CopyValue(setting, now, inFile_);
            changed_.*setting.Changed = true;
        }
    }
    seen_ = now;
    // Every setting this run changed, as it stands now: a newer save takes
    // the place of one still waiting its turn.
    StartSave(ChangedSettingsText(inFile_, changed_));
}

void SettingsKeeper::StartSave(const std::string& change)
{
    // Merged into the file as it stands when the save is made: what another
    // copy of the game changed meanwhile, and whatever the player wrote in
    // it, stays; the changes kept beside it are taken in, oldest first.
    BackgroundFileWriter::MergingWrite write;
    write.Refusal = [path = path_]() -> std::string {
        if (IsReadOnlyFile(path))
            return ReadOnlyFailure;
        FileRead why;
        if (std::FILE* file = OpenToRead(path, &why))
            std::fclose(file);
        return why.Result == FileReadResult::NotAFile ? WhyNotRead(why) : std::string();
    };
    write.Change = change;
    // Whether this save's own change was kept beside the file: when it was
    // not, the save carries this run's changes itself.
    auto keptHere = std::make_shared<std::string>();
    if (!change.empty())
        write.OnKept = [keptHere](const std::string& keptPath) { *keptHere = keptPath; };
    write.MostBytes = MostSettingsWriteBytes;
    write.Merge = [keptHere, settings = inFile_, changed = changed_, ownChange = !change.empty()](
                      const std::string& onDisk, const std::vector<std::string>& kept, std::string& bytes,
                      std::string&) {
        bytes = onDisk;
        for (const std::string& keptChange : kept) {
            std::vector<std::string> problems;
            ChangedSettings present;
            const KeptSettings values = ParseSettings(keptChange, problems, &present);
            bytes = UpdatedSettingsText(bytes, values, present);
        }
        if (ownChange && keptHere->empty())
            bytes = UpdatedSettingsText(bytes, settings, changed);
        return true;
    };
    write.OnDone = [this, keptHere, ownChange = !change.empty()](const BackgroundFileWriter::Outcome& outcome) {
        lockBusy_ = outcome.Result == SaveResult::LockBusy;
        if (outcome.Result == SaveResult::LockBusy)
            changeNotKept_ = ownChange && keptHere->empty();
    };
    write.ReplacesWaiting = true;
    writer_.StartMerging(path_, std::move(write));
}

void SettingsKeeper::FinishWithin(std::chrono::milliseconds most, const std::function<bool()>& hurry)
{
    if (!writer_.FinishWithin(most, hurry) || !lockBusy_)
        return;
    Complain(path_ + ": another copy of the game kept it locked; " +
             (changeNotKept_ ? std::string("the settings changed could not be kept for later")
                             : "the settings changed are kept beside it (" + KeptChangePrefix(path_) +
                                   "*) and go into it at the next start"));
}
