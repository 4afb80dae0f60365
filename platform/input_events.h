#pragma once

#include <cstdint>
#include <vector>

#include "platform/key_codes.h"

class Gamepads;

// One thing the window system reported, in the game's terms.
struct RawInputEvent {
    enum Kind {
        KeyPressed, KeyReleased, ButtonPressed, ButtonReleased, MouseMotion, Text, Close,
        FocusLost, FocusGained, Minimised, Restored, ToggleFullScreen,
        // The buttons of the one pad the game sees, all pads together
        // (core/pad_steering.h), and the pulling out of a pad played with.
        PadPressed, PadReleased, PadRemoved,
        // One pad's own button (the PadButton in `code`) and the left
        // stick's axes (PadAxis::LeftX or LeftY in `code`, the value in
        // `x`), as the pad reported them; and the pad unplugged.
        PadButtonDown, PadButtonUp, PadStickAxis, PadUnplugged,
    };
    Kind kind = Close;
    int code = 0;        // key code for keys, 1 left / 2 middle / 3 right for buttons, PadButton for pads
    int x = 0, y = 0;    // pointer position in 800 x 600 logical pixels
    // For a button of an injected event: where the pointer is by then.
    static constexpr int AtPointer = -1;
    char character = 0;  // typed character for Text
    bool repeat = false; // key repeat of a held key, or the text it types
    bool alt = false;    // an Alt key was held with a pressed key
    int32_t pad = -1;    // which pad, for a pad's own events
    // The left button's number in `code`.
    static constexpr int LeftButton = 1;
};

// Takes the next event waiting in SDL's queue and appends it to `out` in
// the game's terms (nothing for one the game has no use for; a pad's
// through `pads`); false when none was waiting. Events already in `out`
// are those before it in the same pass: a window's close and the quit
// that comes with it are one close, and typed text is a key's repeat when
// the key's press before it was.
bool ReadSystemEvent(Gamepads& pads, std::vector<RawInputEvent>& out);

// Translates an SDL scancode to the game's key code (KeyNone for keys it does not know).
KeyCode KeyCodeFromScancode(int scancode);
