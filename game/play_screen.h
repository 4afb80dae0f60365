#pragma once

// The three drawing steps of a play frame besides the snake.
void DrawPlayBackground();
void DrawPlayfield();
void DrawHud();
