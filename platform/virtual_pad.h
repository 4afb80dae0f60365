#pragma once

#include "platform/gamepad.h"

struct _SDL_Joystick;

// A game controller made in software with SDL's virtual joysticks: the pad
// of the headless driver and the tests. SDL's game controller layer must be
// running (Gamepads::Open) before it is plugged in. What is set on it
// reaches the game at the next message pass; a button set down and up again
// before that pass is never seen.
class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Plugs the pad in; false when SDL refuses.
    bool Attach();
    // Pulls it out again (SDL lets go of what it held).
    void Detach();
    bool Attached() const { return joystick_ != nullptr; }

    void SetButton(PadButton button, bool down);
    // An axis from -32768 to 32767 (the sticks' rest is 0).
    void SetAxis(PadAxis axis, int value);

private:
    _SDL_Joystick* joystick_ = nullptr;
};
