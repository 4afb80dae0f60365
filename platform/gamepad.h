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

// The game controllers plugged in, as SDL's game controller layer knows
// them: each pad's own buttons and left stick, reported as they are (what
// they do for the game is core/pad_steering.h's). Pads can come and go
// while the game runs; SDL announces each one, the ones found at start-up
// too.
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

    // Turns one of SDL's controller events into a pad's own: a button of
    // the game's down or up (RawInputEvent::PadButtonDown and PadButtonUp,
    // the PadButton in `code`), the left stick moved (PadStickAxis), the
    // pad unplugged (PadUnplugged), each with the pad in `pad`; nothing for
    // the rest of its events. False for any other event.
    bool Convert(const SDL_Event& event, std::vector<RawInputEvent>& out);
    // The controller events waiting in SDL's queue, for a run that reads no
    // other system event (the headless driver); the rest are dropped.
    void ReadEvents(std::vector<RawInputEvent>& out);

    int Count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* Controller = nullptr;
        int32_t Id = -1;
    };
    Pad* Find(int32_t id);
    void Added(int deviceIndex);
    void Removed(int32_t id);

    std::vector<Pad> pads_;
    bool open_ = false;
    bool headless_ = false;
};
