#pragma once

#include <cstdint>
#include <string>

// The message between levels and at the end of a game.
struct TransitionState {
    bool NextLevelPending = false;
    bool GameOver = false;
    bool SplashPlayed = false;
    int32_t TransitionCounter = 0;
    std::string WorldLine;
    std::string MessageLine;
    int32_t PlayFrameCounter = 0; // frames of play, for clearing MouseLatch
};

extern TransitionState Transition;

// Starts a game with three spare lives: at level 1, or for a campaign game
// at the level the command line asked for.
void StartNewGame();

// One frame of play.
void PlayFrame();

// One frame of the message between levels.
void TransitionFrame();
