// The window system's events in the game's terms: keys by their place on
// the keyboard, buttons and the pointer in the game's 800 x 600 pixels,
// typed text as Latin-1, the window's own events and the pads' buttons and
// stick, in the order they came.
#include "platform/input_events.h"

#include <SDL.h>

#include <algorithm>

#include "platform/gamepad.h"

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

bool ReadSystemEvent(Gamepads& pads, std::vector<RawInputEvent>& out)
{
    SDL_Event e;
    if (!SDL_PollEvent(&e))
        return false;
    if (!pads.Convert(e, out))
        Convert(e, out);
    return true;
}
