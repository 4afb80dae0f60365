#pragma once

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct RawInputEvent;

// The buttons of a pad the game reads, in the layout of SDL's game
// controllers (A at the bottom of the four face buttons, B right of it). The
// d-pad and the left stick both give the four directions.
enum class PadButton : uint8_t { A, B, X, Y, Back, Start, Up, Down, Left, Right };
inline constexpr int PadButtonCount = 10;

// The axes of a pad, as SDL's game controllers number them.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// SDL's numbers of a button and an axis (SDL_GameControllerButton and
// SDL_GameControllerAxis), for the software pad of the headless driver.
int SdlButtonNumber(PadButton button);
int SdlAxisNumber(PadAxis axis);

// Every game controller plugged in, seen together as one pad: a button is
// held while any pad holds it. Pads can come and go while the game runs;
// SDL announces each one, the ones found at start-up too.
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
// The side the left stick points at (a PadButton's number: Up, Down, Left
// or Right; -1 resting) after its axes moved to (x, y), from the side it
// pointed at before.
int StickSideAfter(int side, int x, int y);

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller layer, with its built-in mappings, those
    // of SDL_GAMECONTROLLERCONFIG and the player's own in the file
    // `playerMappings` (when there is one; the game names it). For a
    // headless run only the driver's software pads count, no file of the
    // player's is read and SDL is kept from taking over the process's
    // signals. Returns whether the layer runs.
    bool Open(bool headless, const std::string& playerMappings = {});
    void Close();
    bool IsOpen() const { return open_; }

    // Turns one of SDL's controller events into presses and releases of the
    // pad's buttons (RawInputEvent::PadPressed and PadReleased, the button in
    // `code`), and a pad pulled out after it was used into its releases and
    // a PadRemoved; false for any other event.
    bool Convert(const SDL_Event& event, std::vector<RawInputEvent>& out);
    // The controller events waiting in SDL's queue, for a run that reads no
    // other system event (the headless driver); the rest are dropped.
    void ReadEvents(std::vector<RawInputEvent>& out);
    // Lets go of every button held, as when the window loses the focus and
    // the pads' releases would go unreported.
    void ReleaseAll(std::vector<RawInputEvent>& out);

    int Count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* Controller = nullptr;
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
    static void DpadChanged(Pad& pad, PadButton button, bool down);
    static void StickMoved(Pad& pad);
    Pad* Find(int32_t id);
    void Added(int deviceIndex);
    void Removed(int32_t id);
    // Reports the buttons whose merged state changed: releases first.
    void ReportChanges(std::vector<RawInputEvent>& out);

    std::vector<Pad> pads_;
    uint16_t held_ = 0;
    bool open_ = false;
    bool headless_ = false;
};
