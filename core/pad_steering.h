#pragma once

#include <cstdint>
#include <vector>

#include "platform/input_events.h"

// Every game controller plugged in, seen together as one pad: a button is
// held while any pad holds it. This is where a pad's own buttons and stick
// (platform/gamepad.h reports them as they are) become the buttons of that
// one pad.
//
// The left stick has a dead zone and some hysteresis: it counts as pushed
// towards a side past about half its travel, and as let go only once it is
// back within a third, so a stick resting a little off centre, or wavering
// round the threshold, never steers. It points one way at a time, along its
// larger axis; near the diagonal it keeps the way it points until the other
// axis clearly leads.
//
// The stick and the d-pad each hold a direction of their own, and a pad
// holds one direction, that of the newest press: a d-pad press beats a
// stick resting pushed, which then counts again only once it is moved to
// another side.
class PadSteering {
public:
    // Whether `event` is a pad's own (PadButtonDown, PadButtonUp,
    // PadStickAxis, PadUnplugged), which Take turns into the one pad's.
    static bool IsPadsOwn(const RawInputEvent& event);

    // Turns a pad's own event into the presses and releases of the one pad
    // (PadPressed and PadReleased, the PadButton in `code`, releases
    // first), and a pad pulled out after it was used into its releases and
    // a PadRemoved; false, with nothing added, for any other event.
    bool Take(const RawInputEvent& event, std::vector<RawInputEvent>& out);
    // Lets go of every button held, as when the window loses the focus and
    // the pads' releases would go unreported.
    void ReleaseAll(std::vector<RawInputEvent>& out);

private:
    struct Pad {
        int32_t Id = -1;
        uint16_t Buttons = 0; // a bit per PadButton, the d-pad's as pressed
        int StickX = 0;       // the stick's axes as last reported
        int StickY = 0;
        int StickSide = -1;   // the PadButton the stick points at, -1 resting
        int Direction = -1;   // the direction the pad holds, -1 none
        bool DirectionFromStick = false;
        bool Used = false;    // a button pressed or the stick pushed since it came
    };
    static uint16_t Held(const Pad& pad);
    static void DpadChanged(Pad& pad, int button, bool down);
    static void StickMoved(Pad& pad);
    Pad& Find(int32_t id);
    // Reports the buttons whose merged state changed: releases first.
    void ReportChanges(std::vector<RawInputEvent>& out);

    std::vector<Pad> pads_;
    uint16_t held_ = 0;
};

// The side the left stick points at (a PadButton's number: Up, Down, Left
// or Right; -1 resting) after its axes moved to (x, y), from the side it
// pointed at before.
int StickSideAfter(int side, int x, int y);
