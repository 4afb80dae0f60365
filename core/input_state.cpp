// The input the screens read: a poll at the start of every frame, and the
// latches that the window's events change between frames.
#include "core/input_state.h"

#include "core/devices.h"

InputState Input;

void HandleMouseMove(int x, int y)
{
    Input.MouseX = x;
    Input.MouseY = y;
}

// Any button, not only the left one: the options screen's switches need a
// mouse-down that the window saw before the poll did.
void HandleMouseDown()
{
    Input.MouseLatch = true;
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
    if (InputDev == nullptr) {
        for (auto& key : Input.KeyState)
            key = 0;
        Input.LeftButtonPressed = false;
        return;
    }
    InputDev->Poll(Input.KeyState, Input.LeftButtonPressed);
}
