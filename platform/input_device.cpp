#include "platform/input_device.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "platform/display.h"

namespace {

// The key numbers are the keyboard's own set-1 scan codes, which is how the
// game has always indexed its key table; keys that share a scan code are
// told apart by the 0x80 bit (the keypad's Enter, the right-hand Ctrl and
// Alt, the cursor block).
struct KeyNumber {
    SDL_Scancode Scancode;
    uint8_t Code;
};

constexpr KeyNumber KeyNumbers[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4}, {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8}, {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12}, {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19}, {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23}, {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40}, {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_NONUSBACKSLASH, 86}, {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220}, {SDL_SCANCODE_APPLICATION, 221},
};

constexpr int BackspaceCode = 14;

// Keys and buttons share one list of what went down in a pass: keys by
// their code, buttons as the negative button number.
int InputId(const RawInputEvent& event)
{
    switch (event.kind) {
    case RawInputEvent::KeyDown:
    case RawInputEvent::KeyUp:
        return event.code;
    case RawInputEvent::ButtonDown:
    case RawInputEvent::ButtonUp:
        return -event.code;
    default:
        return 0;
    }
}

bool IsRelease(const RawInputEvent& event)
{
    return event.kind == RawInputEvent::KeyUp || event.kind == RawInputEvent::ButtonUp;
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
        // Alt+Enter switches between full screen and a window; the game
        // never sees it.
        if (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
            if (!e.key.repeat) {
                event.kind = RawInputEvent::ToggleFullScreen;
                out.push_back(event);
            }
            return;
        }
        event.kind = RawInputEvent::KeyDown;
        event.code = KeyCodeFromScancode(e.key.keysym.scancode);
        event.repeat = e.key.repeat != 0;
        out.push_back(event);
        return;
    case SDL_KEYUP:
        event.kind = RawInputEvent::KeyUp;
        event.code = KeyCodeFromScancode(e.key.keysym.scancode);
        out.push_back(event);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_RIGHT)
            return;
        event.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::ButtonDown : RawInputEvent::ButtonUp;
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
    case SDL_TEXTINPUT:
        AppendTextEvents(e.text.text, out);
        return;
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

uint8_t KeyCodeFromScancode(int scancode)
{
    for (const KeyNumber& key : KeyNumbers)
        if (key.Scancode == scancode)
            return key.Code;
    return 0;
}

void InputDevice::Poll(uint8_t keyState[256], bool& leftButtonPressed)
{
    for (int k = 0; k < 256; ++k)
        keyState[k] = keys_[k] ? 0x80 : 0;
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
            Convert(e, events);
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
    switch (event.kind) {
    case RawInputEvent::KeyDown:
        if (!event.repeat && event.code != 0) {
            keys_[event.code & 0xFF] = true;
            pressedThisPass_.push_back(event.code);
        }
        // Backspace edits the typed name and repeats while held.
        if (event.code == BackspaceCode)
            sink.KeyPress(8);
        return;
    case RawInputEvent::KeyUp:
        keys_[event.code & 0xFF] = false;
        sink.KeyUp(event.code);
        return;
    case RawInputEvent::ButtonDown:
        if (event.code == SDL_BUTTON_LEFT) {
            if (!leftButton_)
                leftButtonWentDown_ = true;
            leftButton_ = true;
        }
        pressedThisPass_.push_back(-event.code);
        sink.MouseDown(event.code, event.x, event.y);
        return;
    case RawInputEvent::ButtonUp:
        if (event.code == SDL_BUTTON_LEFT)
            leftButton_ = false;
        sink.MouseUp(event.code, event.x, event.y);
        return;
    case RawInputEvent::MouseMotion:
        sink.MouseMove(event.x, event.y);
        return;
    case RawInputEvent::Text:
        sink.KeyPress(event.character);
        return;
    case RawInputEvent::Close:
        sink.CloseRequested();
        return;
    case RawInputEvent::FocusLost:
        if (display)
            display->SetFocused(false);
        // Keys and buttons let go while another window has the focus are
        // never reported; releasing them now clears the latches they hold.
        for (int k = 0; k < 256; ++k) {
            if (keys_[k]) {
                keys_[k] = false;
                sink.KeyUp(k);
            }
        }
        if (leftButton_) {
            leftButton_ = false;
            // The game's release handler only clears its latch; where the
            // pointer was does not matter.
            sink.MouseUp(SDL_BUTTON_LEFT, 0, 0);
        }
        return;
    case RawInputEvent::FocusGained:
        if (display)
            display->SetFocused(true);
        return;
    case RawInputEvent::Minimised:
        if (display)
            display->SetMinimised(true);
        return;
    case RawInputEvent::Restored:
        if (display)
            display->SetMinimised(false);
        return;
    case RawInputEvent::ToggleFullScreen:
        if (display)
            display->ToggleFullScreen();
        return;
    }
}
