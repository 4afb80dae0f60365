#pragma once

// Puts the program back as it stands when it starts, so that start-up can
// run again in the same process (the headless driver and the tests start
// many games one after another): the devices an earlier start opened are
// closed, the caches it built are forgotten (the scaled glyphs, the world
// backgrounds read, the score writer's last failure), and every part of the
// game is back at its start values: screen flags, switches, input latches,
// menu, credits, gameplay, snake, transitions, the pause, help text, score
// table and name entry. The sheets and sounds are loaded again by start-up.
void ResetAllGameState();
