#include "platform/gamepad.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "files/file_reading.h"
#include "platform/input_device.h"

namespace {

// Past about half the stick's travel a side counts as pushed; it counts as
// let go only back within a third.
constexpr int StickPushed = 16000;
constexpr int StickLetGo = 10000;

struct ButtonNumber {
    PadButton Button;
    SDL_GameControllerButton Sdl;
};

constexpr ButtonNumber ButtonNumbers[] = {
    {PadButton::A, SDL_CONTROLLER_BUTTON_A},
    {PadButton::B, SDL_CONTROLLER_BUTTON_B},
    {PadButton::X, SDL_CONTROLLER_BUTTON_X},
    {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
    {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
    {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {PadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {PadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

uint16_t Bit(PadButton button)
{
    return static_cast<uint16_t>(1u << static_cast<int>(button));
}

// The other axis must lead the one the stick points along by a quarter
// before the stick turns to it: about 51 degrees off the axis instead of 45.
constexpr int LeadNumerator = 5;
constexpr int LeadDenominator = 4;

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

int SdlButtonNumber(PadButton button)
{
    for (const ButtonNumber& number : ButtonNumbers)
        if (number.Button == button)
            return number.Sdl;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

int SdlAxisNumber(PadAxis axis)
{
    switch (axis) {
    case PadAxis::LeftX: return SDL_CONTROLLER_AXIS_LEFTX;
    case PadAxis::LeftY: return SDL_CONTROLLER_AXIS_LEFTY;
    case PadAxis::RightX: return SDL_CONTROLLER_AXIS_RIGHTX;
    case PadAxis::RightY: return SDL_CONTROLLER_AXIS_RIGHTY;
    case PadAxis::LeftTrigger: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    case PadAxis::RightTrigger: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}

Gamepads::~Gamepads()
{
    Close();
}

bool Gamepads::Open(bool headless, const std::string& playerMappings)
{
    if (open_)
        return true;
    headless_ = headless;
    if (headless)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    open_ = true;
    if (!headless) {
        // SDL's own community file is about half a megabyte.
        constexpr std::uint64_t MostMappingBytes = 4 * 1024 * 1024;
        std::string mappings;
        if (!playerMappings.empty() && ReadWholeFile(playerMappings, mappings, MostMappingBytes).Ok())
            SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(mappings.data(), static_cast<int>(mappings.size())),
                                                1);
    }
    return true;
}

void Gamepads::Close()
{
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.Controller);
    pads_.clear();
    held_ = 0;
    if (open_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

uint16_t Gamepads::Held(const Pad& pad)
{
    uint16_t held = pad.Buttons & static_cast<uint16_t>(~DirectionBits);
    if (pad.Direction >= 0)
        held |= Bit(static_cast<PadButton>(pad.Direction));
    return held;
}

// The newest d-pad press is the pad's direction; let go, the direction
// passes to another d-pad button still down, or to none.
void Gamepads::DpadChanged(Pad& pad, PadButton button, bool down)
{
    if (down) {
        pad.Direction = Side(button);
        pad.DirectionFromStick = false;
        return;
    }
    if (pad.DirectionFromStick || pad.Direction != Side(button))
        return;
    pad.Direction = -1;
    for (PadButton other : {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right})
        if ((pad.Buttons & Bit(other)) != 0)
            pad.Direction = Side(other);
}

// A stick turned to a new side is the newest press; a stick let go gives
// the direction back to the d-pad.
void Gamepads::StickMoved(Pad& pad)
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
    pad.Direction = -1;
    pad.DirectionFromStick = false;
    for (PadButton other : {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right})
        if ((pad.Buttons & Bit(other)) != 0)
            pad.Direction = Side(other);
}

Gamepads::Pad* Gamepads::Find(int32_t id)
{
    for (Pad& pad : pads_)
        if (pad.Id == id)
            return &pad;
    return nullptr;
}

void Gamepads::Added(int deviceIndex)
{
    // The driver's runs must not depend on what is plugged into the machine
    // that runs them.
    if (headless_ && !SDL_JoystickIsVirtual(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id) != nullptr) {
        // Announced twice (found at start-up and plugged in): SDL counts the
        // opens, so this one is given back.
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.Controller = controller;
    pad.Id = id;
    pads_.push_back(pad);
}

void Gamepads::Removed(int32_t id)
{
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->Id == id) {
            SDL_GameControllerClose(it->Controller);
            pads_.erase(it);
            return;
        }
    }
}

void Gamepads::ReportChanges(std::vector<RawInputEvent>& out)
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

bool Gamepads::Convert(const SDL_Event& e, std::vector<RawInputEvent>& out)
{
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Added(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        // SDL lets go of a pulled pad's buttons itself; whatever it did not
        // report goes with the pad here. A pad that was played with leaves
        // a game that cannot be steered: the game is told, and pauses.
        const Pad* pad = Find(e.cdevice.which);
        const bool used = pad != nullptr && pad->Used;
        Removed(e.cdevice.which);
        ReportChanges(out);
        if (used) {
            RawInputEvent removed;
            removed.kind = RawInputEvent::PadRemoved;
            out.push_back(removed);
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = Find(e.cbutton.which);
        if (pad == nullptr)
            return true;
        for (const ButtonNumber& number : ButtonNumbers) {
            if (number.Sdl != e.cbutton.button)
                continue;
            const bool down = e.cbutton.state == SDL_PRESSED;
            const bool changed = ((pad->Buttons & Bit(number.Button)) != 0) != down;
            if (down) {
                pad->Buttons |= Bit(number.Button);
                pad->Used = true;
            } else {
                pad->Buttons &= static_cast<uint16_t>(~Bit(number.Button));
            }
            if (changed && IsDirection(number.Button))
                DpadChanged(*pad, number.Button, down);
        }
        ReportChanges(out);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = Find(e.caxis.which);
        if (pad == nullptr)
            return true;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad->StickX = e.caxis.value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad->StickY = e.caxis.value;
        else
            return true;
        StickMoved(*pad);
        ReportChanges(out);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
        return true;
    default:
        return false;
    }
}

void Gamepads::ReadEvents(std::vector<RawInputEvent>& out)
{
    if (!open_)
        return;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
        Convert(e, out);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Gamepads::ReleaseAll(std::vector<RawInputEvent>& out)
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
