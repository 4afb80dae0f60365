// The game's rules for its pads, on the pads' own events alone: every pad
// seen as one, the d-pad and the stick each holding a direction with the
// newest press winning, the stick's dead zone and its hysteresis, and a pad
// pulled out after it was played with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pad_steering.h"
#include "platform/gamepad.h"

namespace {

RawInputEvent Button(int32_t pad, PadButton button, bool down)
{
    RawInputEvent event;
    event.kind = down ? RawInputEvent::PadButtonDown : RawInputEvent::PadButtonUp;
    event.code = static_cast<int>(button);
    event.pad = pad;
    return event;
}

RawInputEvent Axis(int32_t pad, PadAxis axis, int value)
{
    RawInputEvent event;
    event.kind = RawInputEvent::PadStickAxis;
    event.code = static_cast<int>(axis);
    event.x = value;
    event.pad = pad;
    return event;
}

RawInputEvent Unplugged(int32_t pad)
{
    RawInputEvent event;
    event.kind = RawInputEvent::PadUnplugged;
    event.pad = pad;
    return event;
}

// What the game is told, as words: "+Up" a press, "-Up" a release,
// "removed" a pad pulled out after it was used.
std::string Told(const std::vector<RawInputEvent>& events)
{
    static const char* const names[] = {"A", "B", "X", "Y", "Back", "Start", "Up", "Down", "Left", "Right"};
    std::string told;
    for (const RawInputEvent& event : events) {
        if (!told.empty())
            told += ' ';
        if (event.kind == RawInputEvent::PadRemoved)
            told += "removed";
        else
            told += (event.kind == RawInputEvent::PadPressed ? "+" : "-") + std::string(names[event.code]);
    }
    return told;
}

struct Step {
    RawInputEvent Event;
    const char* Told;
};

void Play(PadSteering& steering, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        std::vector<RawInputEvent> out;
        EXPECT_TRUE(steering.Take(steps[i].Event, out));
        EXPECT_EQ(Told(out), steps[i].Told) << "step " << i + 1;
    }
}

TEST(PadSteeringTest, TheNewestPressOfTheDpadOrTheStickIsTheDirection)
{
    PadSteering steering;
    Play(steering, {
        {Axis(1, PadAxis::LeftX, -20000), "+Left"},   // the stick pushed left
        {Button(1, PadButton::Up, true), "-Left +Up"}, // the d-pad beats it, resting pushed
        {Axis(1, PadAxis::LeftX, -25000), ""},        // pushed further: still left, no new press
        {Button(1, PadButton::Up, false), "-Up"},     // the d-pad let go: the stick is not back
        {Axis(1, PadAxis::LeftX, 0), ""},             // let go, it gives nothing back
        {Axis(1, PadAxis::LeftY, 30000), "+Down"},    // moved to another side, it counts again
        {Button(1, PadButton::Right, true), "-Down +Right"},
        {Axis(1, PadAxis::LeftY, 0), ""},             // the stick let go holds nothing of the d-pad's
        {Button(1, PadButton::Right, false), "-Right"},
    });
}

TEST(PadSteeringTest, TheDirectionPassesToAnotherDpadButtonStillDown)
{
    PadSteering steering;
    Play(steering, {
        {Button(1, PadButton::Left, true), "+Left"},
        {Button(1, PadButton::Down, true), "-Left +Down"},
        {Button(1, PadButton::Down, false), "-Down +Left"},
        {Button(1, PadButton::Left, false), "-Left"},
        {Button(1, PadButton::A, true), "+A"},
        {Button(1, PadButton::A, true), ""},          // told once
        {Button(1, PadButton::A, false), "-A"},
    });
}

TEST(PadSteeringTest, TheStickHasADeadZoneAndLetsGoOnlyWellInside)
{
    PadSteering steering;
    Play(steering, {
        {Axis(1, PadAxis::LeftX, 15000), ""},         // under half its travel: resting
        {Axis(1, PadAxis::LeftX, 16000), "+Right"},
        {Axis(1, PadAxis::LeftX, 11000), ""},         // wavering back: still pushed
        {Axis(1, PadAxis::LeftX, 10000), "-Right"},   // back within a third
        {Axis(1, PadAxis::LeftX, 20000), "+Right"},
        {Axis(1, PadAxis::LeftY, -24000), ""},        // near the diagonal it keeps its way
        {Axis(1, PadAxis::LeftY, -26000), "-Right +Up"}, // until the other axis clearly leads
        {Axis(1, PadAxis::RightX, 32000), ""},        // the right stick steers nothing
    });
    EXPECT_EQ(StickSideAfter(-1, 0, 0), -1);
    EXPECT_EQ(StickSideAfter(-1, 20000, 20000), static_cast<int>(PadButton::Right)); // the level diagonal is across
}

TEST(PadSteeringTest, EveryPadIsSeenAsOne)
{
    PadSteering steering;
    Play(steering, {
        {Button(1, PadButton::A, true), "+A"},
        {Button(2, PadButton::A, true), ""},          // held already, by the other pad
        {Button(1, PadButton::A, false), ""},         // still held by the second
        {Button(2, PadButton::A, false), "-A"},
        {Button(2, PadButton::Start, true), "+Start"},
        {Unplugged(3), ""},                           // a pad never played with goes quietly
        {Unplugged(2), "-Start removed"},             // what it held goes with it, and the game is told
        {Unplugged(2), ""},
    });
}

TEST(PadSteeringTest, ReleasingAllLetsGoOfEveryButtonAndTheStick)
{
    PadSteering steering;
    Play(steering, {
        {Button(1, PadButton::B, true), "+B"},
        {Axis(2, PadAxis::LeftY, 30000), "+Down"},
    });
    std::vector<RawInputEvent> out;
    steering.ReleaseAll(out);
    EXPECT_EQ(Told(out), "-B -Down");
    // The stick counts as resting: pushed again, it presses again.
    Play(steering, {{Axis(2, PadAxis::LeftY, 30000), "+Down"}});
}

TEST(PadSteeringTest, OnlyThePadsOwnEventsAreTaken)
{
    PadSteering steering;
    std::vector<RawInputEvent> out;
    RawInputEvent key;
    key.kind = RawInputEvent::KeyPressed;
    EXPECT_FALSE(PadSteering::IsPadsOwn(key));
    EXPECT_FALSE(steering.Take(key, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(PadSteering::IsPadsOwn(Unplugged(1)));
}

} // namespace
