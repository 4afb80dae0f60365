#pragma once

// The three drawing steps of a play frame besides the snake.
void DrawPlayBackground();
void DrawPlayfield();
void DrawHud();

// Forgets the world backgrounds read so far, for a start-up in another run
// folder: each is read again when its world is next played.
void ForgetWorldBackgrounds();
