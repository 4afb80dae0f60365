// The input the screens read: a poll at the start of every frame, and the
// latches that the window's events change between frames.
#include "core/input_state.h"

#include <algorithm>
#include <iterator>

#include "core/devices.h"
#include "platform/key_codes.h"

InputState Input;

void HandleMouseMove(int x, int y)
{
    // The system's own echo of a pointer the keys placed comes back at the
    // same spot: only a move elsewhere is the mouse's.
    if (x != Input.MouseX || y != Input.MouseY)
        Input.PointerPlacedByKeysOn = nullptr;
    Input.MouseX = x;
    Input.MouseY = y;
}

// Any button, not only the left one: the options screen's switches need a
// mouse-down that the window saw before the poll did.
void HandleMouseDown()
{
    Input.MouseLatch = true;
}

void HandleLeftButtonDown(int x, int y)
{
    Input.PressX = x;
    Input.PressY = y;
}

void HandleMouseUp()
{
    Input.MouseLatch = false;
}

// The release of any key lets the next press act.
void HandleKeyReleased()
{
    Input.KeyLatch = false;
}

void EndKeyPress(int code)
{
    if (code <= 0 || code > 255)
        return;
    Input.KeySpent[code] = false;
    Input.KeyReleasedSincePoll[code] = true;
    if (Input.ClickingKey == code) {
        Input.ClickingKey = 0;
        HandleMouseUp();
    }
}

bool KeyPressedOn(int code, bool ScreenFlagSet::*screen)
{
    return Input.KeyWentDown[code & 0xFF] && Input.ScreensAtPoll.*screen;
}

bool LeavePressedOn(bool ScreenFlagSet::*screen)
{
    return KeyPressedOn(KeyEnter, screen) || KeyPressedOn(KeyPadEnter, screen) || KeyPressedOn(KeySpace, screen)
        || (Input.LeftButtonPressed && Input.ScreensAtPoll.*screen);
}

bool WayBackTaken(bool ScreenFlagSet::*shown, WayBack way)
{
    const bool escape = KeyHeld(KeyEscape) && !(way.EscapeAfterLatch && Input.KeyLatch);
    return escape || (way.LeaveKeys && LeavePressedOn(shown));
}

bool LeaveForMenu(bool ScreenFlagSet::*shown, WayBack way)
{
    const bool left = WayBackTaken(shown, way);
    if (left)
        AskForHandOver(HandOver::ToMainMenu);
    return left;
}

void MovePointerTo(int x, int y)
{
    HandleMouseMove(x, y);
    if (DisplayDev != nullptr)
        DisplayDev->WarpPointer(x, y);
}

void ClickPointerWithKey(int code)
{
    Input.LeftButtonPressed = true;
    HandleMouseDown();
    HandleLeftButtonDown(static_cast<int>(Input.MouseX), static_cast<int>(Input.MouseY));
    Input.ClickingKey = code & 0xFF;
    Input.KeySpent[code & 0xFF] = true;
    Input.KeyState[code & 0xFF] = 0;
}

bool AnyKeyHeld()
{
    for (uint8_t key : Input.KeyState)
        if (key != 0)
            return true;
    return false;
}

void LatchHeldKeys()
{
    if (AnyKeyHeld())
        Input.KeyLatch = true;
}

void PollInput()
{
    std::copy(std::begin(Input.KeyState), std::end(Input.KeyState), std::begin(Input.KeyStateBefore));
    Input.ScreensAtPoll = ScreenFlags;
    if (InputDev == nullptr) {
        for (auto& key : Input.KeyState)
            key = 0;
        for (bool& wentDown : Input.KeyWentDown)
            wentDown = false;
        Input.LeftButtonPressed = false;
        return;
    }
    InputDev->Poll(Input.KeyState, Input.LeftButtonPressed);
    for (int k = 0; k < 256; ++k) {
        if (Input.KeySpent[k])
            Input.KeyState[k] = 0;
        Input.KeyWentDown[k] = Input.KeyState[k] != 0 && (Input.KeyStateBefore[k] == 0 || Input.KeyReleasedSincePoll[k]);
        Input.KeyReleasedSincePoll[k] = false;
    }
}
