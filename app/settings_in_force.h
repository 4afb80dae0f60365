#pragma once

#include "core/settings_file.h"

class TForm1;

// The settings the game keeps between runs (core/settings_file.h) and the
// one owner each has in the running game: the music and sound switches
// (Switches), full screen or a window (the window: the form opens it so,
// the display knows it from then on), and the campaign, unlocked and chosen
// (Campaign). The only place that knows both sides.

// Hands `settings` to their owners as the game starts, before the window
// opens.
void PutSettingsInForce(const KeptSettings& settings, TForm1& form);

// The settings as their owners have them now, with the window open.
KeptSettings SettingsInForce();
