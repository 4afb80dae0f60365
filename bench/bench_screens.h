#pragma once

#include <string>

class HeadlessGame;

// A copy of the generated game data in a folder of the benchmarks' own
// (beside the build's run folder, on the same disk), made afresh by the first
// call of each program, so that a saved record leaves the build's data alone.
std::string BenchRunFolder();

// One screen of the game as a frame-cost benchmark sees it: how to get there
// from start-up, and what to put back before each frame so that the screen
// stays as it is however many frames are measured (the snake would reach a
// wall, the transition would end, the credits would scroll away).
struct BenchScreen {
    const char* Name;
    void (*Enter)(HeadlessGame& game);
    void (*Hold)(long frame);
};

extern const BenchScreen BenchScreens[];
extern const int BenchScreenCount;

// From the intro to the main menu, the pointer over the first entry.
void EnterMainMenu(HeadlessGame& game);
