#pragma once

#include <cstdint>

// Play's own count, kept across games as the program runs.
struct PlayState {
    int32_t PlayFrameCounter = 0; // frames of play, for clearing MouseLatch
};

extern PlayState Play;

// Sets up a game with its three lives: at level 1, or for a campaign game
// at the level the command line asked for. The shell shows it (the menu's
// New game, app/screen_flow.h).
void StartNewGame();

// One frame of play.
void PlayStep();

// The three drawing steps of a play frame besides the snake; the status
// panel shows `level`.
void DrawPlayBackground();
void DrawPlayfield();
void DrawHud(int level);

// Forgets the world backgrounds read so far, for a start-up in another run
// folder: each is read again when its world is next played.
void ForgetWorldBackgrounds();
