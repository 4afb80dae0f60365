#pragma once

#include <cstdint>

#include "core/screen_flags.h"

// What the game knows of the keyboard and mouse. KeyState and
// LeftButtonPressed come from the poll at the start of each frame; the rest
// is written by the window's events between frames.
struct InputState {
    uint8_t KeyState[256] = {};    // non-zero while the key is held
    bool LeftButtonPressed = false; // the left button went down at this poll
    double MouseX = 0.0;            // last pointer position, display pixels
    double MouseY = 0.0;
    // Where the pointer was when the left button last went down.
    double PressX = 0.0;
    double PressY = 0.0;
    // On: a key press has been acted on and no key has been released since.
    bool KeyLatch = false;
    // On: a button went down and was not released, or a screen armed it.
    bool MouseLatch = false;

    // The key table of the poll before, against which a fresh press shows.
    uint8_t KeyStateBefore[256] = {};
    // Keys released since the last poll: held again at the next poll, they
    // were pressed afresh, however quickly the two presses came.
    bool KeyReleasedSincePoll[256] = {};
    // Keys that went down between the poll before and this frame's.
    bool KeyWentDown[256] = {};
    // The screens that were shown when this frame's input was polled.
    ScreenFlagSet ScreensAtPoll;
    // Keys that have done their work: they read as not held until released.
    bool KeySpent[256] = {};
    // The key whose press clicked the pointer (0 for none).
    int ClickingKey = 0;
    // The last press came from a game controller, not the keyboard: the
    // screens name the pad's buttons instead of the keys.
    bool LastInputFromPad = false;
    // The screen whose keys last put the pointer where it stands, until the
    // mouse moves it (null: the mouse put it there): a row the options'
    // keys chose is no choice of an entry on the menu under it.
    bool ScreenFlagSet::*PointerPlacedByKeysOn = nullptr;
};

extern InputState Input;

inline bool KeyHeld(int code) { return Input.KeyState[code & 0xFF] != 0; }

// A fresh press of the key, made while `screen` was shown: the key went down
// since the poll before (KeyWentDown), and the screen was already on at this
// frame's poll.
// So a key that ended one screen does nothing on the next, which is switched
// on by then in the same frame; it has to be pressed again there.
bool KeyPressedOn(int code, bool ScreenFlagSet::*screen);

// A screen that only shows something to read is left by a fresh press of
// Enter (either one) or Space, or by a click, made while it was shown.
bool LeavePressedOn(bool ScreenFlagSet::*screen);

// How a screen opened from the menu is left for it: by Escape, held now; on
// a page only to read, by a fresh Enter, Space or click too
// (LeavePressedOn); and where the Escape that brought the player here may
// still be held, only by an Escape held while KeyLatch is off.
struct WayBack {
    bool LeaveKeys = false;
    bool EscapeAfterLatch = false;
};

// Whether the player leaves the screen `shown` in the way `way` says.
bool WayBackTaken(bool ScreenFlagSet::*shown, WayBack way);

// Asks for the hand-over back to the main menu when the player leaves the
// screen `shown` in the way `way` says, and returns whether they did.
bool LeaveForMenu(bool ScreenFlagSet::*shown, WayBack way);

// Puts the game's pointer at (x, y), and the system's pointer with it, so
// that the mouse carries on from there when it moves again.
void MovePointerTo(int x, int y);

// The click of a key on the pointer (the menus worked from the keyboard): in
// this frame the left button's press edge and MouseLatch, as a mouse click
// gives them. The key then reads as not held on every screen until it is
// released, and its release lets go of the click as a mouse-up does.
void ClickPointerWithKey(int code);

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
// The left button went down at (x, y).
void HandleLeftButtonDown(int x, int y);
void HandleMouseUp();
void HandleKeyReleased();
// The end of one key's press: a spent key counts again, and the click it
// made is let go.
void EndKeyPress(int code);

// Step 2 of a frame: read the input device into KeyState and LeftButtonPressed.
void PollInput();
