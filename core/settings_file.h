#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/background_writer.h"

// The choices the player makes while playing that the game keeps for the
// next run: the options screen's music and sound switches, and full screen
// or a window (Alt+Enter). The game's first run has them all on. This is
// what the file holds; in play each has an owner of its own (the switches,
// core/switches.h; the window; the campaign), which the shell hands them to
// as the game starts and takes them from for the file.
struct KeptSettings {
    bool MusicOn = true;
    bool SoundOn = true;
    bool FullScreen = true;
    // The campaign unlocked, once the three levels have been cleared here,
    // and chosen, so that New game plays it (the options screen's third
    // row); in the file, "open" and "play" of [campaign].
    bool CampaignUnlocked = false;
    bool CampaignChosen = false;
    // The furthest of the campaign's worlds reached here, 1 to 5: a game
    // may start at the beginning of any of them. In the file, "world" of
    // [campaign], written once it is past the first.
    int CampaignWorld = 1;
    bool operator==(const KeptSettings&) const = default;
};

// The settings file: $XDG_CONFIG_HOME/corvanel/settings.ini (~/.config when
// unset), in the usual INI form:
//
//   [options]
//   music = on
//   sound = off
//
//   [display]
//   fullscreen = on
//
// and, once the campaign is open:
//
//   [campaign]
//   open = on
//   play = on
//   world = 3
std::string SettingsFilePath();

// Which settings a run has changed: those its saves write.
struct ChangedSettings {
    bool MusicOn = false;
    bool SoundOn = false;
    bool FullScreen = false;
    bool CampaignUnlocked = false;
    bool CampaignChosen = false;
    bool CampaignWorld = false;
    bool Any() const { return MusicOn || SoundOn || FullScreen || CampaignUnlocked || CampaignChosen || CampaignWorld; }
};

// The settings in the text of a settings file. Whatever cannot be read (a
// damaged line, an unknown setting, a value that is not on or off) leaves
// the setting it would have changed as it was, and adds one line saying
// what was wrong to `problems`. `present`, when given, is told which
// settings the text sets.
KeptSettings ParseSettings(const std::string& text, std::vector<std::string>& problems,
                           ChangedSettings* present = nullptr);
// The text of a settings file holding `settings`.
std::string SettingsText(const KeptSettings& settings);
// The `changed` settings alone, as a settings file holds them: a change
// kept beside the file until a save takes it in.
std::string ChangedSettingsText(const KeptSettings& settings, const ChangedSettings& changed);

// The settings file `text` with the values of the `changed` settings taken
// from `settings`, and nothing else touched: the player's comments, blank
// lines, settings of other programs and sections the game does not know stay
// as they are, and so do the settings another copy of the game changed. A
// setting the file lacks goes at the end of its section (the section at the
// end of the file when there is none). An empty text gives the whole file
// (SettingsText). A value goes where the next start reads it: nothing is
// written after a byte 0 or past the first MostSettingsBytes, which the
// start never reads (ReadSettingsPart).
std::string UpdatedSettingsText(const std::string& text, const KeptSettings& settings,
                                const ChangedSettings& changed);
// The part of a settings file's text that the start reads: the whole lines
// within its first MostSettingsBytes, up to a byte 0.
std::string_view ReadSettingsPart(std::string_view text);

// Reads the settings file (the player's, or the one at `path`), with the
// changes kept beside it by a run that could not save them (they are saved
// by the next SettingsKeeper). No file gives the first run's settings; every problem with the file is one line
// on standard error, its bytes outside printable text written as \xNN. Of a
// file far bigger than settings need (MostSettingsBytes) the lines at its
// top are read, and it is said.
KeptSettings LoadKeptSettings(const std::string& path = SettingsFilePath());
inline constexpr std::uint64_t MostSettingsBytes = 64 * 1024;
// A save keeps whatever the player wrote past that, up to this much.
inline constexpr std::uint64_t MostSettingsWriteBytes = 1024 * 1024;

// A line for standard error: every byte that is neither printable ASCII nor
// part of well-formed UTF-8 written as \xNN, so that a damaged file cannot
// move the terminal's cursor, change its colours or break a log.
std::string PrintableText(std::string_view text);

// Writes the settings file whenever the player changes a setting, on the
// file writer's thread, so that no frame waits for the disk. A setting in
// force only for this run (full screen or a window chosen on the command
// line) is not written until the player changes it during play. Each save
// reads the file again and changes only the settings this run changed
// (UpdatedSettingsText), under the file's lock; the change is kept beside
// the file first (files/kept_changes.h), so that another copy holding the
// lock delays it but never loses it. A file the player has made read-only
// is left alone: that is said once, and the settings hold for this run. A
// save that fails says why, in the system's words.
class SettingsKeeper {
public:
    // `inFile` as the file holds them, `inForce` as the run starts with them.
    SettingsKeeper(std::string path, const KeptSettings& inFile, const KeptSettings& inForce);

    // Looks at the settings in force now; a change is written.
    void Observe(const KeptSettings& now);
    // Waits for a write in progress.
    void Finish() { writer_.Wait(); }
    // As the game ends: waits for the writes, giving another copy's lock at
    // most `most` (less when `hurry` says so). A change not saved by then
    // stays kept beside the file for the next start, and that is said.
    void FinishWithin(std::chrono::milliseconds most, const std::function<bool()>& hurry = {});

    const KeptSettings& InFile() const { return inFile_; }

private:
    // Saves the file: with `change` kept beside it first, when given.
    void StartSave(const std::string& change);

    std::string path_;
    KeptSettings inFile_;
    KeptSettings seen_;
    ChangedSettings changed_;
    std::atomic<bool> toldReadOnly_{false};
    // What the last save found: another copy holding the lock to the end,
    // and its change not even kept beside the file.
    std::atomic<bool> lockBusy_{false};
    std::atomic<bool> changeNotKept_{false};
    BackgroundFileWriter writer_;
};
