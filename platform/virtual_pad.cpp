#include "platform/virtual_pad.h"

#include <algorithm>

#include <SDL.h>

VirtualPad::~VirtualPad()
{
    Detach();
}

bool VirtualPad::Attach()
{
    if (joystick_ != nullptr)
        return true;
    // Every button and axis of SDL's controller layout, so that SDL maps it
    // as a game controller by itself.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return false;
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr) {
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    return true;
}

void VirtualPad::Detach()
{
    if (joystick_ == nullptr)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Detaching takes the device's index, which other pads coming and going
    // may have changed since it was attached.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

void VirtualPad::SetButton(PadButton button, bool down)
{
    if (joystick_ != nullptr)
        SDL_JoystickSetVirtualButton(joystick_, SdlButtonNumber(button), down ? 1 : 0);
}

void VirtualPad::SetAxis(PadAxis axis, int value)
{
    if (joystick_ != nullptr)
        SDL_JoystickSetVirtualAxis(joystick_, SdlAxisNumber(axis), static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}
