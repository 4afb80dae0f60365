/*
 * Gives the extern Switches its storage; both switches start on.
 */
#include "core/switches.h"

SwitchSet Switches;
