#pragma once

// The input device under test: a sink that writes down every call of the
// window's handlers, one frame's message pass and poll, and SDL's own event
// queue for the passes that read system events.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window_keys.h"
#include "core/input_device.h"

// Writes down every handler call, in order, as short words.
class RecordingSink : public WindowEventSink {
public:
    std::vector<std::string> Calls;
    std::string Typed;

    void MouseMove(int x, int y) override { Calls.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    void MouseDown(int button, int, int) override { Calls.push_back("down " + std::to_string(button)); }
    void MouseUp(int button, int, int) override { Calls.push_back("up " + std::to_string(button)); }
    void KeyReleased(int key) override { Calls.push_back("keyup " + std::to_string(key)); }
    void CharacterTyped(char character) override
    {
        Typed.push_back(character);
        Calls.push_back("press " + std::to_string(static_cast<unsigned char>(character)));
    }
    void CloseRequested() override { Calls.push_back("close"); }
    void ScreenshotRequested() override { Calls.push_back("picture"); }
};

class InputDeviceTest : public ::testing::Test {
protected:
    // The keys with a role of their own, as the game gives them.
    InputDeviceTest() { input.SetKeyRoles(GameKeyRoles()); }

    // One frame: the message pass of the previous frame's end, then the poll.
    void Pass() { input.RunMessagePass(sink, nullptr, false); }
    bool PollKey(int code)
    {
        Poll();
        return keyState[code] != 0;
    }
    bool Poll()
    {
        input.Poll(keyState, leftPressed);
        return leftPressed;
    }

    InputDevice input;
    RecordingSink sink;
    uint8_t keyState[256] = {};
    bool leftPressed = false;
};

class SystemEventTest : public InputDeviceTest {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void SystemPass() { input.RunMessagePass(sink, nullptr, true); }
};
