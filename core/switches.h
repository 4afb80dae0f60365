#pragma once

// The options screen's switches as the player has them now: the game's one
// copy of them, which the music and the sound effects follow. The settings
// file keeps them between runs (core/settings_file.h); the shell hands them
// over as the game starts and back to the file as they change
// (app/settings_in_force.h).
struct SwitchSet {
    bool MusicOn = true;
    bool SoundOn = true;
};

extern SwitchSet Switches;
