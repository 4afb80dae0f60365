/*
 * Defines the one shared game state, every field starting at zero.
 */
#include "core/gameplay.h"

GameplayState Game;
