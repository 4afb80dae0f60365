#pragma once

#include <chrono>
#include <functional>

#include "core/input_device.h"
#include "core/input_state.h"

class SettingsKeeper;

// As the game ends, how long its saves wait for another copy of the game
// that holds a file's lock: long enough for any save that is only busy, and
// short enough that the game still ends when asked.
inline constexpr std::chrono::milliseconds QuitSaveWait{2000};

// The game's one window. Its handlers carry the names the game has always
// used: FormCreate loads everything, FormPaint runs the frame loop, and the
// input handlers only change latches, the pointer position and the typed name.
class TForm1 : public WindowEventSink {
public:
    void FormCreate();
    // The frame loop, then `afterLastFrame` (platform/frame_loop.h): at
    // desktop it returns when the game is over, in a browser page never.
    void FormPaint(std::function<void()> afterLastFrame);
    void FormDestroy();

    void FormMouseMove(int x, int y);
    void FormMouseDown(int button, int x, int y);
    void FormMouseUp(int button, int x, int y);
    void FormKeyUp(int key);
    void FormKeyPress(char character);
    // A pad's button went down; returns the key it stands for while held.
    int FormPadButtonDown(PadButton button);
    // The window lost the focus or was minimised.
    void FormDeactivate();
    // The pad that was played with was pulled out.
    void FormPadPulledOut();

    // One pass of the frame loop: a frame stepped and the window's messages
    // run; while the window is away, only the messages, and the picture
    // shown kept true (see FormPaint).
    void LoopPass();

    // Runs the window's messages once (between two frames).
    void ProcessMessages();
    // One FrameStep; an error raised in it ends the frame without its flip
    // and is shown to the player.
    void StepFrame();
    // Finishes the records and settings still being written when the loop
    // ends, within QuitSaveWait, and shows the error if a record could not
    // be saved: nothing is lost without a word. Screenshots still being
    // written are finished too.
    void FinishSaving();
    // Hands the settings in force to `Settings`, which writes them when the
    // player has changed one.
    void KeepChangedSettings();

    // WindowEventSink: the events of the window system.
    void MouseMove(int x, int y) override { FormMouseMove(x, y); }
    void MouseDown(int button, int x, int y) override { FormMouseDown(button, x, y); }
    void MouseUp(int button, int x, int y) override { FormMouseUp(button, x, y); }
    void KeyReleased(int key) override { FormKeyUp(key); }
    void KeyPressed(int) override { Input.LastInputFromPad = false; }
    void CharacterTyped(char character) override { FormKeyPress(character); }
    void CloseRequested() override;
    int PadButtonPressed(PadButton button) override { return FormPadButtonDown(button); }
    void WindowDeactivated() override { FormDeactivate(); }
    void PadPulledOut() override { FormPadPulledOut(); }
    void ScreenshotRequested() override;

    // How the devices are opened: a real window with sound, or (for the
    // headless driver and the tests) no window, and sound only when asked.
    bool Headless = false;
    bool WithAudio = true;
    // The window opens full screen, or as an 800 x 600 window.
    bool FullScreen = true;
    // Where the player's changes of the settings are kept; none for the
    // headless driver and the tests, which start from the defaults.
    SettingsKeeper* Settings = nullptr;

private:
    // While the window is away: the paused picture drawn once, and the
    // frame on the screen shown again when the window system lost it.
    void ShowWhileAway();
    bool pausedPictureDue_ = false;
    // The work start-up leaves until the first frame is shown.
    bool startupFinished_ = false;
};

extern TForm1* Form1;

// Closes the sound device and the music player, which outlive the window,
// and shuts the platform down. Runs once, when the program ends.
void ReleaseProgramDevices();
