#pragma once

#include <cstdint>

// What the game knows of the keyboard and mouse. KeyState and
// LeftButtonPressed come from the poll at the start of each frame; the rest
// is written by the window's events between frames.
struct InputState {
    uint8_t KeyState[256] = {};    // non-zero while the key is held
    bool LeftButtonPressed = false; // the left button went down at this poll
    double MouseX = 0.0;            // last pointer position, display pixels
    double MouseY = 0.0;
    // On: a key press has been acted on and no key has been released since.
    bool KeyLatch = false;
    // On: a button went down and was not released, or a screen armed it.
    bool MouseLatch = false;
};

extern InputState Input;

inline bool KeyHeld(int code) { return Input.KeyState[code & 0xFF] != 0; }

// Whether any key at all is held in this frame's poll.
bool AnyKeyHeld();

// A screen hands over while keys may still be down: whatever is held now has
// done its part, and must not act again on the next screen before a key is
// released. With no key held there is nothing to hold back, and the latch is
// left as it is: the next press acts at once.
void LatchHeldKeys();

// The effects of the window's input events.
void HandleMouseMove(int x, int y);
void HandleMouseDown();
void HandleMouseUp();
void HandleKeyReleased();

// Step 2 of a frame: read the input device into KeyState and LeftButtonPressed.
void PollInput();
