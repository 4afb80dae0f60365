#include "platform/input_device.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <SDL.h>

#include "platform/display.h"
#include "platform/stop_signals.h"

namespace {

// The system's keys by their place on the keyboard, each with the game's
// number for it (platform/key_codes.h).
struct KeyNumber {
    SDL_Scancode Scancode;
    KeyCode Code;
};

constexpr KeyNumber KeyNumbers[] = {
    {SDL_SCANCODE_ESCAPE, KeyEscape},
    {SDL_SCANCODE_1, Key1}, {SDL_SCANCODE_2, Key2}, {SDL_SCANCODE_3, Key3}, {SDL_SCANCODE_4, Key4},
    {SDL_SCANCODE_5, Key5}, {SDL_SCANCODE_6, Key6}, {SDL_SCANCODE_7, Key7}, {SDL_SCANCODE_8, Key8},
    {SDL_SCANCODE_9, Key9}, {SDL_SCANCODE_0, Key0},
    {SDL_SCANCODE_MINUS, KeyMinus}, {SDL_SCANCODE_EQUALS, KeyEquals}, {SDL_SCANCODE_BACKSPACE, KeyBackspace},
    {SDL_SCANCODE_TAB, KeyTab},
    {SDL_SCANCODE_Q, KeyQ}, {SDL_SCANCODE_W, KeyW}, {SDL_SCANCODE_E, KeyE}, {SDL_SCANCODE_R, KeyR},
    {SDL_SCANCODE_T, KeyT}, {SDL_SCANCODE_Y, KeyY}, {SDL_SCANCODE_U, KeyU}, {SDL_SCANCODE_I, KeyI},
    {SDL_SCANCODE_O, KeyO}, {SDL_SCANCODE_P, KeyP},
    {SDL_SCANCODE_LEFTBRACKET, KeyLeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, KeyRightBracket},
    {SDL_SCANCODE_RETURN, KeyEnter}, {SDL_SCANCODE_LCTRL, KeyLeftCtrl},
    {SDL_SCANCODE_A, KeyA}, {SDL_SCANCODE_S, KeyS}, {SDL_SCANCODE_D, KeyD}, {SDL_SCANCODE_F, KeyF},
    {SDL_SCANCODE_G, KeyG}, {SDL_SCANCODE_H, KeyH}, {SDL_SCANCODE_J, KeyJ}, {SDL_SCANCODE_K, KeyK},
    {SDL_SCANCODE_L, KeyL},
    {SDL_SCANCODE_SEMICOLON, KeySemicolon}, {SDL_SCANCODE_APOSTROPHE, KeyApostrophe},
    {SDL_SCANCODE_GRAVE, KeyGrave}, {SDL_SCANCODE_LSHIFT, KeyLeftShift}, {SDL_SCANCODE_BACKSLASH, KeyBackslash},
    {SDL_SCANCODE_Z, KeyZ}, {SDL_SCANCODE_X, KeyX}, {SDL_SCANCODE_C, KeyC}, {SDL_SCANCODE_V, KeyV},
    {SDL_SCANCODE_B, KeyB}, {SDL_SCANCODE_N, KeyN}, {SDL_SCANCODE_M, KeyM},
    {SDL_SCANCODE_COMMA, KeyComma}, {SDL_SCANCODE_PERIOD, KeyPeriod}, {SDL_SCANCODE_SLASH, KeySlash},
    {SDL_SCANCODE_RSHIFT, KeyRightShift}, {SDL_SCANCODE_KP_MULTIPLY, KeyPadMultiply},
    {SDL_SCANCODE_LALT, KeyLeftAlt}, {SDL_SCANCODE_SPACE, KeySpace}, {SDL_SCANCODE_CAPSLOCK, KeyCapsLock},
    {SDL_SCANCODE_F1, KeyF1}, {SDL_SCANCODE_F2, KeyF2}, {SDL_SCANCODE_F3, KeyF3}, {SDL_SCANCODE_F4, KeyF4},
    {SDL_SCANCODE_F5, KeyF5}, {SDL_SCANCODE_F6, KeyF6}, {SDL_SCANCODE_F7, KeyF7}, {SDL_SCANCODE_F8, KeyF8},
    {SDL_SCANCODE_F9, KeyF9}, {SDL_SCANCODE_F10, KeyF10},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyNumLock}, {SDL_SCANCODE_SCROLLLOCK, KeyScrollLock},
    {SDL_SCANCODE_KP_7, KeyPad7}, {SDL_SCANCODE_KP_8, KeyPad8}, {SDL_SCANCODE_KP_9, KeyPad9},
    {SDL_SCANCODE_KP_MINUS, KeyPadMinus},
    {SDL_SCANCODE_KP_4, KeyPad4}, {SDL_SCANCODE_KP_5, KeyPad5}, {SDL_SCANCODE_KP_6, KeyPad6},
    {SDL_SCANCODE_KP_PLUS, KeyPadPlus},
    {SDL_SCANCODE_KP_1, KeyPad1}, {SDL_SCANCODE_KP_2, KeyPad2}, {SDL_SCANCODE_KP_3, KeyPad3},
    {SDL_SCANCODE_KP_0, KeyPad0}, {SDL_SCANCODE_KP_PERIOD, KeyPadPeriod},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyNonUsBackslash}, {SDL_SCANCODE_F11, KeyF11}, {SDL_SCANCODE_F12, KeyF12},
    {SDL_SCANCODE_KP_ENTER, KeyPadEnter}, {SDL_SCANCODE_RCTRL, KeyRightCtrl}, {SDL_SCANCODE_KP_DIVIDE, KeyPadDivide},
    {SDL_SCANCODE_PRINTSCREEN, KeyPrintScreen}, {SDL_SCANCODE_RALT, KeyRightAlt}, {SDL_SCANCODE_PAUSE, KeyPause},
    {SDL_SCANCODE_HOME, KeyHome}, {SDL_SCANCODE_UP, KeyArrowUp}, {SDL_SCANCODE_PAGEUP, KeyPageUp},
    {SDL_SCANCODE_LEFT, KeyArrowLeft}, {SDL_SCANCODE_RIGHT, KeyArrowRight}, {SDL_SCANCODE_END, KeyEnd},
    {SDL_SCANCODE_DOWN, KeyArrowDown}, {SDL_SCANCODE_PAGEDOWN, KeyPageDown},
    {SDL_SCANCODE_INSERT, KeyInsert}, {SDL_SCANCODE_DELETE, KeyDelete},
    {SDL_SCANCODE_LGUI, KeyLeftSystem}, {SDL_SCANCODE_RGUI, KeyRightSystem}, {SDL_SCANCODE_APPLICATION, KeyMenu},
};

// Keys and buttons share one list of what went down in a pass: keys by
// their code, buttons as the negative button number, a pad's buttons past
// the key codes.
constexpr int FirstPadInputId = 1000;

int InputId(const RawInputEvent& event)
{
    switch (event.kind) {
    case RawInputEvent::KeyPressed:
    case RawInputEvent::KeyReleased:
        return event.code;
    case RawInputEvent::ButtonPressed:
    case RawInputEvent::ButtonReleased:
        return -event.code;
    case RawInputEvent::PadPressed:
    case RawInputEvent::PadReleased:
        return FirstPadInputId + event.code;
    default:
        return 0;
    }
}

bool IsRelease(const RawInputEvent& event)
{
    return event.kind == RawInputEvent::KeyReleased || event.kind == RawInputEvent::ButtonReleased
        || event.kind == RawInputEvent::PadReleased;
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The window shows the game's 800 x 600 pixels and SDL reports the pointer
// in them; over a letterbox bar it can fall outside, where the game never
// saw it on its own full screen.
int ClampTo(int value, int limit)
{
    return std::clamp(value, 0, limit - 1);
}

// Typed text arrives in UTF-8; the game's texts are Latin-1 bytes, and a
// character outside Latin-1 could never be shown, so it is left out.
void AppendTextEvents(const char* utf8, std::vector<RawInputEvent>& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned codePoint = 0;
        int length = 1;
        if (*p < 0x80) {
            codePoint = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            codePoint = *p & 0x1F;
            length = 2;
        } else if ((*p & 0xF0) == 0xE0) {
            codePoint = *p & 0x0F;
            length = 3;
        } else if ((*p & 0xF8) == 0xF0) {
            codePoint = *p & 0x07;
            length = 4;
        } else {
            ++p;
            continue;
        }
        int taken = 1;
        while (taken < length && (p[taken] & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (p[taken] & 0x3F);
            ++taken;
        }
        if (taken == length && codePoint != 0 && codePoint < 0x100) {
            RawInputEvent event;
            event.kind = RawInputEvent::Text;
            event.character = static_cast<char>(codePoint);
            out.push_back(event);
        }
        p += taken;
    }
}

// Converts one SDL event into the game's events (none for those it ignores).
void Convert(const SDL_Event& e, std::vector<RawInputEvent>& out)
{
    RawInputEvent event;
    switch (e.type) {
    case SDL_KEYDOWN:
        event.kind = RawInputEvent::KeyPressed;
        event.code = KeyCodeFromScancode(e.key.keysym.scancode);
        event.repeat = e.key.repeat != 0;
        event.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        out.push_back(event);
        return;
    case SDL_KEYUP:
        event.kind = RawInputEvent::KeyReleased;
        event.code = KeyCodeFromScancode(e.key.keysym.scancode);
        out.push_back(event);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_RIGHT)
            return;
        event.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::ButtonPressed : RawInputEvent::ButtonReleased;
        event.code = e.button.button;
        event.x = ClampTo(e.button.x, 800);
        event.y = ClampTo(e.button.y, 600);
        out.push_back(event);
        return;
    case SDL_MOUSEMOTION:
        event.kind = RawInputEvent::MouseMotion;
        event.x = ClampTo(e.motion.x, 800);
        event.y = ClampTo(e.motion.y, 600);
        out.push_back(event);
        return;
    case SDL_TEXTINPUT: {
        // The text of a key held down comes after that key's repeat: it is
        // marked as a repeat too, so that a held letter types once.
        const size_t first = out.size();
        AppendTextEvents(e.text.text, out);
        for (auto it = out.rbegin() + static_cast<std::ptrdiff_t>(out.size() - first); it != out.rend(); ++it) {
            if (it->kind != RawInputEvent::KeyPressed)
                continue;
            for (size_t i = first; i < out.size(); ++i)
                out[i].repeat = it->repeat;
            break;
        }
        return;
    }
    case SDL_QUIT:
        // Closing the last window brings a window close and a quit request
        // together; the game hears one close.
        if (!out.empty() && out.back().kind == RawInputEvent::Close)
            return;
        event.kind = RawInputEvent::Close;
        out.push_back(event);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: event.kind = RawInputEvent::Close; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = RawInputEvent::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = RawInputEvent::FocusGained; break;
        case SDL_WINDOWEVENT_MINIMIZED: event.kind = RawInputEvent::Minimised; break;
        case SDL_WINDOWEVENT_RESTORED: event.kind = RawInputEvent::Restored; break;
        default: return;
        }
        out.push_back(event);
        return;
    default:
        return;
    }
}

} // namespace

KeyCode KeyCodeFromScancode(int scancode)
{
    for (const KeyNumber& key : KeyNumbers)
        if (key.Scancode == scancode)
            return key.Code;
    return KeyNone;
}

void InputDevice::Poll(uint8_t keyState[256], bool& leftButtonPressed)
{
    for (int k = 0; k < 256; ++k)
        keyState[k] = keys_[k] || padKeys_[k] != 0 ? 0x80 : 0;
    // One edge per press: a press seen down at this poll that was up at the
    // last, or a press that came and went since (a release and a new press
    // within one pass).
    leftButtonPressed = leftButtonWentDown_ || (leftButton_ && !leftButtonAtLastPoll_);
    leftButtonAtLastPoll_ = leftButton_;
    leftButtonWentDown_ = false;
}

void InputDevice::RunMessagePass(WindowEventSink& sink, Display* display, bool readSystem)
{
    // The pass's events in a list kept from pass to pass, so that a pass
    // with input allocates nothing once the lists have grown to size.
    std::vector<RawInputEvent>& events = passEvents_;
    events.assign(deferred_.begin(), deferred_.end());
    deferred_.clear();
    events.insert(events.end(), injected_.begin(), injected_.end());
    injected_.clear();
    if (readSystem) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!pads_.Convert(e, events))
                Convert(e, events);
        if (TakeStopSignal() && (events.empty() || events.back().kind != RawInputEvent::Close)) {
            RawInputEvent close;
            close.kind = RawInputEvent::Close;
            events.push_back(close);
        }
    } else {
        pads_.ReadEvents(events);
    }

    // A release of a key or button that went down in this same pass waits
    // for the next pass, so that the poll in between sees it held. All that
    // came after it waits too: the window's handlers must see the events in
    // the order they happened (a character typed after a key's release must
    // find the latch that release cleared).
    pressedThisPass_.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        const RawInputEvent& event = events[i];
        if (IsRelease(event) && Contains(pressedThisPass_, InputId(event))) {
            deferred_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
            return;
        }
        Handle(event, sink, display);
    }
}

void InputDevice::Handle(const RawInputEvent& event, WindowEventSink& sink, Display* display)
{
    const bool keyEvent = event.kind == RawInputEvent::KeyPressed || event.kind == RawInputEvent::KeyReleased;
    // The picture key keeps a picture of the screen and is otherwise not
    // seen by the game: held, it is no key of the frame; let go, it clears
    // no latch.
    if (keyEvent && roles_.Picture != KeyNone && event.code == roles_.Picture) {
        if (event.kind == RawInputEvent::KeyPressed && !event.repeat)
            sink.ScreenshotRequested();
        return;
    }
    // The full-screen key with Alt switches between full screen and a
    // window; the game never sees that press.
    if (event.kind == RawInputEvent::KeyPressed && event.alt && roles_.FullScreenWithAlt != KeyNone &&
        event.code == roles_.FullScreenWithAlt) {
        if (!event.repeat && display)
            display->ToggleFullScreen();
        return;
    }
    switch (event.kind) {
    case RawInputEvent::KeyPressed:
        if (!event.repeat && event.code != 0) {
            keys_[event.code & 0xFF] = true;
            pressedThisPass_.push_back(event.code);
            sink.KeyPressed(event.code);
        }
        // The typing key types its character, and again at every repeat.
        if (roles_.Typing != KeyNone && event.code == roles_.Typing)
            sink.CharacterTyped(roles_.TypedCharacter);
        return;
    case RawInputEvent::KeyReleased:
        keys_[event.code & 0xFF] = false;
        sink.KeyReleased(event.code);
        return;
    case RawInputEvent::ButtonPressed:
        if (event.code == SDL_BUTTON_LEFT) {
            if (!leftButton_)
                leftButtonWentDown_ = true;
            leftButton_ = true;
        }
        pressedThisPass_.push_back(-event.code);
        sink.MouseDown(event.code, event.x, event.y);
        return;
    case RawInputEvent::ButtonReleased:
        if (event.code == SDL_BUTTON_LEFT)
            leftButton_ = false;
        sink.MouseUp(event.code, event.x, event.y);
        return;
    case RawInputEvent::MouseMotion:
        sink.MouseMove(event.x, event.y);
        return;
    case RawInputEvent::Text:
        if (!event.repeat)
            sink.CharacterTyped(event.character);
        return;
    case RawInputEvent::Close:
        sink.CloseRequested();
        return;
    case RawInputEvent::FocusLost:
        if (display)
            display->SetFocused(false);
        ReleaseEverything(sink, display);
        return;
    case RawInputEvent::FocusGained:
        if (display)
            display->SetFocused(true);
        return;
    case RawInputEvent::Minimised:
        if (display)
            display->SetMinimised(true);
        sink.WindowDeactivated();
        return;
    case RawInputEvent::Restored:
        if (display)
            display->SetMinimised(false);
        return;
    case RawInputEvent::ToggleFullScreen:
        if (display)
            display->ToggleFullScreen();
        return;
    case RawInputEvent::PadPressed: {
        const int key = sink.PadButtonPressed(static_cast<PadButton>(event.code)) & 0xFF;
        padButtonKeys_[event.code] = key;
        pressedThisPass_.push_back(InputId(event));
        if (key == KeyNone)
            return;
        ++padKeys_[key];
        // A pad's button that stands for the typing key types as the key
        // does.
        if (roles_.Typing != KeyNone && key == roles_.Typing)
            sink.CharacterTyped(roles_.TypedCharacter);
        return;
    }
    case RawInputEvent::PadRemoved:
        sink.PadPulledOut();
        return;
    case RawInputEvent::PadReleased: {
        const int key = std::exchange(padButtonKeys_[event.code], KeyNone);
        if (key != KeyNone && padKeys_[key] != 0)
            --padKeys_[key];
        // A key another button (or the keyboard) still holds has not ended
        // its press: the release counts as a release, of no key.
        const bool stillHeld = key != KeyNone && (padKeys_[key] != 0 || keys_[key]);
        sink.KeyReleased(stillHeld ? KeyNone : key);
        return;
    }
    }
}

// Keys, buttons and pad buttons let go while another window has the focus
// are never reported; releasing them now clears the latches they hold.
void InputDevice::ReleaseEverything(WindowEventSink& sink, Display* display)
{
    for (int k = 0; k < 256; ++k) {
        if (keys_[k]) {
            keys_[k] = false;
            sink.KeyReleased(k);
        }
    }
    if (leftButton_) {
        leftButton_ = false;
        // The game's release handler only clears its latch; where the
        // pointer was does not matter.
        sink.MouseUp(SDL_BUTTON_LEFT, 0, 0);
    }
    std::vector<RawInputEvent> released;
    pads_.ReleaseAll(released);
    for (const RawInputEvent& event : released)
        Handle(event, sink, display);
    sink.WindowDeactivated();
}
