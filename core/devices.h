#pragma once

#include "platform/display.h"
#include "platform/input_device.h"
#include "platform/music_player.h"
#include "platform/sound.h"

// The four devices start-up creates. The window owns the display and the
// input; the sound device and the music player live until the process ends.
extern Display* Screen;
extern InputDevice* InputDev;
extern SoundDevice* SoundDev;
extern MusicPlayer* Music;
