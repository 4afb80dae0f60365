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
};

extern TransitionState Transition;

// One frame of the message between levels. `onlyScreenUp`: no other
// screen is shown beside it (Escape in the very frame play ended puts the
// table up at once, while the message runs on), so that its Escape is the
// message's own.
void TransitionStep(bool onlyScreenUp);
