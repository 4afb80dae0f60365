#pragma once

#include "core/input_device.h"
#include "music_engine/music_player.h"
#include "platform/display.h"
#include "platform/sound.h"

// The four devices start-up opens, as the screens reach them; null while
// closed. They are owned here and nowhere else: the window's display and
// input go with the window, the sound device and the music player live
// until the program ends.
extern Display* DisplayDev;
extern InputDevice* InputDev;
extern SoundDevice* SoundDev;
extern MusicPlayer* Music;

// The display (a window, full screen or not, or for the headless driver and
// the tests none) and the input. Raises DisplayUnavailable when no window
// can be opened.
void OpenWindowDevices(bool headless, bool fullScreen = true);
// The window's icons, for the window manager's title bar and task list.
void GiveWindowItsIcons();
// The sound device; the game runs silent when it cannot be opened.
void OpenSoundDevice();
// The music player, with its synthesiser when the sound device is open.
void OpenMusicPlayer();

// Once a frame: a sound device lost while the game runs is opened again
// when it is back, and the music goes on into it.
void KeepSoundDeviceAlive();

void CloseWindowDevices();
void CloseSoundAndMusic();
