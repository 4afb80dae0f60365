#pragma once

// One whole frame: music cycle, input poll, clear, every screen whose flag is
// on in a fixed order, flip.
void FrameStep();

// The steps of the intro and of the quit path.
void IntroStep();
void QuitPath();
