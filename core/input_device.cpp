// The game's reading of its input: what a press is, when a release counts,
// what a pad's button stands for, and the keys with a window's work to do.
#include "core/input_device.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/display.h"
#include "platform/stop_signals.h"

namespace {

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

} // namespace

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
    // Each pad's buttons and stick become the one pad the game sees, in
    // their place among the other events, as each is read.
    if (readSystem) {
        size_t read = events.size();
        while (ReadSystemEvent(pads_, events)) {
            SteerPads(events, read);
            read = events.size();
        }
        if (TakeStopSignal() && (events.empty() || events.back().kind != RawInputEvent::Close)) {
            RawInputEvent close;
            close.kind = RawInputEvent::Close;
            events.push_back(close);
        }
    } else {
        const size_t read = events.size();
        pads_.ReadEvents(events);
        SteerPads(events, read);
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

void InputDevice::SteerPads(std::vector<RawInputEvent>& events, size_t from)
{
    if (std::none_of(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(), PadSteering::IsPadsOwn))
        return;
    padEvents_.assign(events.begin() + static_cast<std::ptrdiff_t>(from), events.end());
    events.resize(from);
    for (const RawInputEvent& event : padEvents_)
        if (!steering_.Take(event, events))
            events.push_back(event);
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
        if (event.code == RawInputEvent::LeftButton) {
            if (!leftButton_)
                leftButtonWentDown_ = true;
            leftButton_ = true;
        }
        pressedThisPass_.push_back(-event.code);
        sink.MouseDown(event.code, event.x, event.y);
        return;
    case RawInputEvent::ButtonReleased:
        if (event.code == RawInputEvent::LeftButton)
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
    // A pad's own events are steered into the one pad's before they come here.
    case RawInputEvent::PadButtonDown:
    case RawInputEvent::PadButtonUp:
    case RawInputEvent::PadStickAxis:
    case RawInputEvent::PadUnplugged:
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
        sink.MouseUp(RawInputEvent::LeftButton, 0, 0);
    }
    std::vector<RawInputEvent> released;
    steering_.ReleaseAll(released);
    for (const RawInputEvent& event : released)
        Handle(event, sink, display);
    sink.WindowDeactivated();
}
