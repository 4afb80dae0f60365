#pragma once

#include <cstdint>
#include <random>

class HeadlessGame;

// A player that presses keys, moves and clicks the mouse and types letters
// at random, from a seed, so that a long run is the same every time. It
// keeps the game running: on the main menu it neither presses Escape nor
// clicks the Exit entry, which would end the program.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}
    // Injects this frame's input (often none).
    void Act(HeadlessGame& game);

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    std::mt19937 random_;
    int heldKey_ = -1;
    bool buttonHeld_ = false;
};
