#pragma once

// One frame of the options screen: the music and sound switches.
void OptionsStep();
