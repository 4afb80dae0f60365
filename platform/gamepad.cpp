/*
 * Keeps a list of opened SDL controllers and turns their events into RawInputEvents. Convert
 * drives the list: a device-added event opens a pad, a removed event closes it, and button and
 * stick events pass only while their pad is listed. ReadEvents feeds Convert from SDL's queue,
 * while a caller with its own event loop can call Convert directly. Open starts SDL's layer, and
 * Close releases the pads before the layer.
 */
#include "platform/gamepad.h"

#include <cstdint>
#include <string>

#include <SDL.h>

#include "files/file_reading.h"
#include "platform/input_events.h"

namespace {

struct ButtonNumber {
    PadButton Button;
    SDL_GameControllerButton Sdl;
};

// Read in both directions, by SdlButtonNumber and by Convert, because the two numberings differ:
// Start is 5 in PadButton but 6 in SDL, which counts the guide button before it.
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

} // namespace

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
    // Set before the init, which is when SDL reads it. With SDL's handlers in place an interrupt
    // would become a quit event, and ReadEvents drops those.
    if (headless)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On failure open_ stays false, so Open can be tried again and Close will not quit a subsystem
    // that never started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    open_ = true;
    if (!headless) {
        // SDL's own community file is about half a megabyte.
        constexpr std::uint64_t MostMappingBytes = 4 * 1024 * 1024;
        // SDL reads straight from this string's memory without copying it, so it must outlive the
        // call below. A file that is missing or over the limit is passed over, and Open still
        // succeeds.
        std::string mappings;
        if (!playerMappings.empty() && ReadWholeFile(playerMappings, mappings, MostMappingBytes).Ok())
            SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(mappings.data(), static_cast<int>(mappings.size())),
                                                1);
    }
    return true;
}

// May be called repeatedly: SDL counts subsystem starts, so open_ makes sure one successful Open
// is matched by one quit.
void Gamepads::Close()
{
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.Controller);
    pads_.clear();
    if (open_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

// The pointer holds only until pads_ next grows or shrinks.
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
    // The device index shifts as pads come and go; the instance id stays with the pad until it is
    // unplugged, and later events carry it.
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
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

bool Gamepads::Convert(const SDL_Event& e, std::vector<RawInputEvent>& out)
{
    RawInputEvent event;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the other events handled below it is the instance id.
        Added(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // SDL lets go of a pulled pad's buttons itself; whatever it did not
        // report goes with the pad.
        event.kind = RawInputEvent::PadUnplugged;
        event.pad = e.cdevice.which;
        Removed(e.cdevice.which);
        out.push_back(event);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Find(e.cbutton.which) == nullptr)
            return true;
        // A button outside the table, such as a shoulder button, adds nothing but still counts as
        // handled.
        for (const ButtonNumber& number : ButtonNumbers) {
            if (number.Sdl != e.cbutton.button)
                continue;
            event.kind = e.cbutton.state == SDL_PRESSED ? RawInputEvent::PadButtonDown : RawInputEvent::PadButtonUp;
            event.code = static_cast<int>(number.Button);
            event.pad = e.cbutton.which;
            out.push_back(event);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (Find(e.caxis.which) == nullptr)
            return true;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            event.code = static_cast<int>(PadAxis::LeftX);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            event.code = static_cast<int>(PadAxis::LeftY);
        else
            return true;
        event.kind = RawInputEvent::PadStickAxis;
        // The raw value, -32768 to 32767 with no dead zone, goes in x for both axes; code tells
        // which axis moved.
        event.x = e.caxis.value;
        event.pad = e.caxis.which;
        out.push_back(event);
        return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
        // True although nothing was added, so that the caller does not look further at a
        // controller event.
        return true;
    default:
        return false;
    }
}

void Gamepads::ReadEvents(std::vector<RawInputEvent>& out)
{
    if (!open_)
        return;
    // SDL_PeepEvents does not gather new events itself, so the queue is filled first.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
        Convert(e, out);
    // Nothing else empties the queue in such a run, so leftovers would pile up.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
