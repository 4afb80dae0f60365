#include "core/screen_flags.h"

ScreenFlagSet ScreenFlags;
ShellState Shell;

void AskForHandOver(HandOver handOver)
{
    Shell.HandOversAsked.push_back(handOver);
}
