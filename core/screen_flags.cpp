#include "core/screen_flags.h"

ScreenFlagSet ScreenFlags;
ShellState Shell;
