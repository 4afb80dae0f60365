#include "core/devices.h"

Display* Screen = nullptr;
InputDevice* InputDev = nullptr;
SoundDevice* SoundDev = nullptr;
MusicPlayer* Music = nullptr;
