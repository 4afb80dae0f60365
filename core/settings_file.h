#pragma once

#include <string>
#include <vector>

#include "platform/background_writer.h"

// The choices the player makes while playing that the game keeps for the
// next run: the options screen's music and sound switches, and full screen
// or a window (Alt+Enter). The game's first run has them all on.
struct KeptSettings {
    bool MusicOn = true;
    bool SoundOn = true;
    bool FullScreen = true;
    // The campaign, once the three levels have been cleared here, and
    // whether New game plays it (the options screen's third row).
    bool CampaignOpen = false;
    bool CampaignPlay = false;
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
std::string SettingsFilePath();

// The settings in the text of a settings file. Whatever cannot be read (a
// damaged line, an unknown setting, a value that is not on or off) leaves
// the setting it would have changed as it was, and adds one line saying
// what was wrong to `problems`.
KeptSettings ParseSettings(const std::string& text, std::vector<std::string>& problems);
// The text of a settings file holding `settings`.
std::string SettingsText(const KeptSettings& settings);

// Reads the settings file (the player's, or the one at `path`). No file
// gives the first run's settings; every problem with the file is one line
// on standard error.
KeptSettings LoadKeptSettings(const std::string& path = SettingsFilePath());

// Writes the settings file whenever the player changes a setting, on the
// file writer's thread, so that no frame waits for the disk. A setting in
// force only for this run (full screen or a window chosen on the command
// line) is not written until the player changes it during play.
class SettingsKeeper {
public:
    // `inFile` as the file holds them, `inForce` as the run starts with them.
    SettingsKeeper(std::string path, const KeptSettings& inFile, const KeptSettings& inForce);

    // Looks at the settings in force now; a change is written.
    void Observe(const KeptSettings& now);
    // Waits for a write in progress (before the program ends).
    void Finish() { writer_.Wait(); }

    const KeptSettings& InFile() const { return inFile_; }

private:
    std::string path_;
    KeptSettings inFile_;
    KeptSettings seen_;
    BackgroundFileWriter writer_;
};
