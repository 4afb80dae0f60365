#pragma once

// Puts the program back as it stands when it starts, so that start-up can
// run again in the same process (the headless driver and the tests start
// many games one after another): the devices an earlier start opened are
// closed, what it loaded and built is forgotten (the sheets and sounds, the
// scaled glyphs, the world backgrounds read, the score writer's last
// failure, the start-up report's moments, the platform's own state:
// platform/platform_init.h), the calendar is the system's again, and every
// part of the game is back at its start values: screen flags, switches,
// input latches, menu, credits, gameplay, snake, transitions, the pause,
// help text, score table (and its file) and name entry.
//
// Every variable of the game's libraries is either put back here or named
// by the test of this reset as one that needs no putting back
// (tests/app/game_state_test.cpp); that test lists any other.
void ResetAllGameState();
