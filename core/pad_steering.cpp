#include "core/pad_steering.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gamepad.h"

namespace {

// Past about half the stick's travel a side counts as pushed; it counts as
// let go only back within a third.
constexpr int StickPushed = 16000;
constexpr int StickLetGo = 10000;

// The other axis must lead the one the stick points along by a quarter
// before the stick turns to it: about 51 degrees off the axis instead of 45.
constexpr int LeadNumerator = 5;
constexpr int LeadDenominator = 4;

uint16_t Bit(PadButton button)
{
    return static_cast<uint16_t>(1u << static_cast<int>(button));
}

bool IsDirection(PadButton button)
{
    return button == PadButton::Up || button == PadButton::Down || button == PadButton::Left
        || button == PadButton::Right;
}

constexpr uint16_t DirectionBits = (1u << static_cast<int>(PadButton::Up)) | (1u << static_cast<int>(PadButton::Down))
    | (1u << static_cast<int>(PadButton::Left)) | (1u << static_cast<int>(PadButton::Right));

int Side(PadButton button)
{
    return static_cast<int>(button);
}

// The side of a stick at rest: pushed past the threshold, along its larger
// axis (the level diagonal counts as across).
int SideFromRest(int x, int y)
{
    const int across = std::abs(x);
    const int upDown = std::abs(y);
    if (std::max(across, upDown) < StickPushed)
        return -1;
    if (across >= upDown)
        return Side(x < 0 ? PadButton::Left : PadButton::Right);
    return Side(y < 0 ? PadButton::Up : PadButton::Down);
}

// The d-pad button still down that the direction passes to, or none.
int DpadHeld(uint16_t buttons)
{
    int direction = -1;
    for (PadButton other : {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right})
        if ((buttons & Bit(other)) != 0)
            direction = Side(other);
    return direction;
}

} // namespace

// The stick's side from the side it pointed at and where its axes are now.
int StickSideAfter(int side, int x, int y)
{
    if (side < 0)
        return SideFromRest(x, y);
    const PadButton was = static_cast<PadButton>(side);
    const bool across = was == PadButton::Left || was == PadButton::Right;
    const int sign = was == PadButton::Left || was == PadButton::Up ? -1 : 1;
    const int along = sign * (across ? x : y);
    const int other = std::abs(across ? y : x);
    if (along <= StickLetGo)
        return SideFromRest(x, y);
    if (other >= StickPushed && other * LeadDenominator > along * LeadNumerator) {
        if (across)
            return Side(y < 0 ? PadButton::Up : PadButton::Down);
        return Side(x < 0 ? PadButton::Left : PadButton::Right);
    }
    return side;
}

bool PadSteering::IsPadsOwn(const RawInputEvent& event)
{
    return event.kind == RawInputEvent::PadButtonDown || event.kind == RawInputEvent::PadButtonUp
        || event.kind == RawInputEvent::PadStickAxis || event.kind == RawInputEvent::PadUnplugged;
}

uint16_t PadSteering::Held(const Pad& pad)
{
    uint16_t held = pad.Buttons & static_cast<uint16_t>(~DirectionBits);
    if (pad.Direction >= 0)
        held |= Bit(static_cast<PadButton>(pad.Direction));
    return held;
}

// The newest d-pad press is the pad's direction; let go, the direction
// passes to another d-pad button still down, or to none.
void PadSteering::DpadChanged(Pad& pad, int button, bool down)
{
    if (down) {
        pad.Direction = button;
        pad.DirectionFromStick = false;
        return;
    }
    if (pad.DirectionFromStick || pad.Direction != button)
        return;
    pad.Direction = DpadHeld(pad.Buttons);
}

// A stick turned to a new side is the newest press; a stick let go gives
// the direction back to the d-pad.
void PadSteering::StickMoved(Pad& pad)
{
    const int side = StickSideAfter(pad.StickSide, pad.StickX, pad.StickY);
    if (side == pad.StickSide)
        return;
    pad.StickSide = side;
    if (side >= 0) {
        pad.Used = true;
        pad.Direction = side;
        pad.DirectionFromStick = true;
        return;
    }
    if (!pad.DirectionFromStick)
        return;
    pad.DirectionFromStick = false;
    pad.Direction = DpadHeld(pad.Buttons);
}

PadSteering::Pad& PadSteering::Find(int32_t id)
{
    for (Pad& pad : pads_)
        if (pad.Id == id)
            return pad;
    Pad pad;
    pad.Id = id;
    pads_.push_back(pad);
    return pads_.back();
}

void PadSteering::ReportChanges(std::vector<RawInputEvent>& out)
{
    uint16_t held = 0;
    for (const Pad& pad : pads_)
        held |= Held(pad);
    const uint16_t changed = held ^ held_;
    for (int pass = 0; pass < 2; ++pass) {
        const bool pressing = pass == 1;
        for (int b = 0; b < PadButtonCount; ++b) {
            const uint16_t bit = static_cast<uint16_t>(1u << b);
            if ((changed & bit) == 0 || ((held & bit) != 0) != pressing)
                continue;
            RawInputEvent event;
            event.kind = pressing ? RawInputEvent::PadPressed : RawInputEvent::PadReleased;
            event.code = b;
            out.push_back(event);
        }
    }
    held_ = held;
}

bool PadSteering::Take(const RawInputEvent& event, std::vector<RawInputEvent>& out)
{
    switch (event.kind) {
    case RawInputEvent::PadUnplugged: {
        // What the pad held goes with it. A pad that was played with leaves
        // a game that cannot be steered: the game is told, and pauses.
        const auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.Id == event.pad; });
        const bool used = pad != pads_.end() && pad->Used;
        if (pad != pads_.end())
            pads_.erase(pad);
        ReportChanges(out);
        if (used) {
            RawInputEvent removed;
            removed.kind = RawInputEvent::PadRemoved;
            out.push_back(removed);
        }
        return true;
    }
    case RawInputEvent::PadButtonDown:
    case RawInputEvent::PadButtonUp: {
        if (event.code < 0 || event.code >= PadButtonCount)
            return true;
        Pad& pad = Find(event.pad);
        const PadButton button = static_cast<PadButton>(event.code);
        const bool down = event.kind == RawInputEvent::PadButtonDown;
        const bool changed = ((pad.Buttons & Bit(button)) != 0) != down;
        if (down) {
            pad.Buttons |= Bit(button);
            pad.Used = true;
        } else {
            pad.Buttons &= static_cast<uint16_t>(~Bit(button));
        }
        if (changed && IsDirection(button))
            DpadChanged(pad, Side(button), down);
        ReportChanges(out);
        return true;
    }
    case RawInputEvent::PadStickAxis: {
        Pad& pad = Find(event.pad);
        if (event.code == static_cast<int>(PadAxis::LeftX))
            pad.StickX = event.x;
        else if (event.code == static_cast<int>(PadAxis::LeftY))
            pad.StickY = event.x;
        else
            return true;
        StickMoved(pad);
        ReportChanges(out);
        return true;
    }
    default:
        return false;
    }
}

void PadSteering::ReleaseAll(std::vector<RawInputEvent>& out)
{
    for (Pad& pad : pads_) {
        pad.Buttons = 0;
        pad.StickX = 0;
        pad.StickY = 0;
        pad.StickSide = -1;
        pad.Direction = -1;
        pad.DirectionFromStick = false;
    }
    ReportChanges(out);
}
