#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/pad_steering.h"
#include "platform/gamepad.h"
#include "platform/input_events.h"
#include "platform/key_codes.h"

class Display;

// The keys that do a window's work rather than the game's, and the key that
// types a character beside being a key. The game chooses them; a key left
// at KeyNone has no such role.
struct KeyRoles {
    // Pressed with Alt, switches between full screen and a window; the game
    // never sees that press.
    KeyCode FullScreenWithAlt = KeyNone;
    // Asks the window for a picture of the screen (ScreenshotRequested); the
    // game never sees it, held or let go.
    KeyCode Picture = KeyNone;
    // Types `TypedCharacter` at every press and key repeat, as a pad's button
    // standing for it does at its press.
    KeyCode Typing = KeyNone;
    char TypedCharacter = 0;
};

// The window's event handlers, called while the message queue runs between
// two frames.
class WindowEventSink {
public:
    virtual ~WindowEventSink() = default;
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseDown(int button, int x, int y) = 0;
    virtual void MouseUp(int button, int x, int y) = 0;
    virtual void KeyReleased(int key) = 0;
    // A key of the keyboard went down (not its repeats).
    virtual void KeyPressed(int) {}
    virtual void CharacterTyped(char character) = 0;
    virtual void CloseRequested() = 0;
    // A button of a pad went down. Returns the key it stands for while it
    // is held (its release then reports that key's release), or KeyNone
    // when it did its work here or has none; its release is reported as the
    // release of a key all the same.
    virtual int PadButtonPressed(PadButton) { return KeyNone; }
    // The window lost the focus or was minimised; what was held has been
    // released already.
    virtual void WindowDeactivated() {}
    // A pad that had been used was pulled out; what it held has been
    // released already.
    virtual void PadPulledOut() {}
    // The picture key (KeyRoles::Picture): keep a picture of the frame on
    // the screen.
    virtual void ScreenshotRequested() {}
};

// The keyboard and mouse as the game polls them once per frame, and the
// message pass that runs the window's events between frames.
//
// A quick tap can bring a key's or button's press and release within one
// message pass; a poll of the live state would never see it. So the device
// keeps its own table of held keys from the events, and never applies a
// release in the same pass as the press of the same key or button: the
// release (with its KeyReleased or MouseUp) waits for the next pass, and the
// poll in between sees the key held.
class InputDevice {
public:
    // Fills the 256-byte key table (0x80 for a held key) and reports whether
    // the left button went down since the previous poll.
    void Poll(uint8_t keyState[256], bool& leftButtonPressed);

    // One message pass: the SDL events waiting (when `readSystem`), after any
    // injected ones, each handled and passed on to `sink`. `display` gets the
    // window events (focus, minimise, full-screen toggle); it may be null.
    void RunMessagePass(WindowEventSink& sink, Display* display, bool readSystem = true);

    // Queues an event for the next message pass (the headless driver's input).
    void Inject(const RawInputEvent& event) { injected_.push_back(event); }

    bool LeftButtonHeld() const { return leftButton_; }

    // The keys with a role of their own from now on (none until told).
    void SetKeyRoles(const KeyRoles& roles) { roles_ = roles; }
    const KeyRoles& Roles() const { return roles_; }

    // Starts reading game controllers (see Gamepads::Open; what their
    // buttons and sticks do is core/pad_steering.h's). A run that reads no
    // system event (`readSystem` false) still reads the pads' events.
    bool OpenPads(bool headless, const std::string& playerMappings = {})
    {
        return pads_.Open(headless, playerMappings);
    }
    const Gamepads& Pads() const { return pads_; }

private:
    // Turns the events of `events` from `from` on that are a pad's own into
    // those of the one pad the game sees.
    void SteerPads(std::vector<RawInputEvent>& events, size_t from);
    void Handle(const RawInputEvent& event, WindowEventSink& sink, Display* display);
    void ReleaseEverything(WindowEventSink& sink, Display* display);

    KeyRoles roles_;
    bool keys_[256] = {};
    bool leftButton_ = false;
    bool leftButtonAtLastPoll_ = false;
    bool leftButtonWentDown_ = false;
    std::vector<RawInputEvent> deferred_;
    std::vector<RawInputEvent> passEvents_;
    std::vector<RawInputEvent> padEvents_;
    std::deque<RawInputEvent> injected_;
    std::vector<int> pressedThisPass_;  // key codes; buttons as -button, pad buttons past 1000
    // A key held by a pad counts in the key table beside the keyboard's own:
    // how many pad buttons hold each key, and which key each button holds.
    uint8_t padKeys_[256] = {};
    int padButtonKeys_[PadButtonCount] = {};
    Gamepads pads_;
    PadSteering steering_;
};
