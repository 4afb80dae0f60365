#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/input_device.h"
#include "platform/back_buffer.h"
#include "platform/virtual_pad.h"

// Runs the real game without a window: SDL's dummy video (and, when asked,
// dummy audio) drivers, in a given run folder, one frame at a time and as
// fast as it can. Input is injected as window events, which reach the game in
// the message pass before the next frame, exactly as in the real loop.
class HeadlessGame {
public:
    struct Options {
        bool withAudio = false;      // open the sound device and the synthesiser
        int64_t calendarSeconds = 1000; // the fixed clock of the random track choice
        // Wait after every frame for a record being written, so that a run
        // repeats exactly whatever the disk does (a benchmark may not wait).
        bool waitForSaves = true;
        // Hash every flipped frame for FrameHash (the replays and the
        // driver's hash lines). Hashing a whole frame costs more than most
        // frames take to draw, so runs that never read a hash leave it off.
        bool hashFrames = false;
    };

    // Changes into `runFolder` (where images/, sounds/, music/ and data/ are
    // looked for), puts every part of the game back to its start values and
    // runs start-up. Errors are kept in Application.ShownErrors, not shown.
    explicit HeadlessGame(const std::string& runFolder);
    HeadlessGame(const std::string& runFolder, const Options& options);
    ~HeadlessGame(); // runs the window's destroy step and returns to the old folder

    // One pass of the loop: the window's messages, then FrameStep.
    void Frame();
    void Frames(int count);
    // One pass of the real window's loop instead: while the window is away
    // it steps no frame, as the game does (the other runs step every frame,
    // so that a script repeats whatever the focus does).
    void WindowLoopPass();
    // Frames until the game ends or `limit` frames have run; returns the count.
    int FramesUntilQuit(int limit);

    // Window events for the next message pass.
    void Press(int key);
    void Release(int key);
    void Tap(int key);                 // press and release within one pass
    void MoveMouse(int x, int y);
    void ButtonDown(int button = 1);
    void ButtonUp(int button = 1);
    void Click(int x, int y);          // move, then press and release within one pass
    // Queues characters to be typed one a frame, each a key press and release.
    void Type(const std::string& characters);
    // The text a key press types, on its own (after Press, for keys that
    // overlap), or as a held key's repeat types it again.
    void Text(char character, bool repeat = false);
    void CloseWindow();
    // New game plays the campaign from `level` this run, as the command
    // line's --campaign --level does.
    void PlayCampaign(int level);
    // The campaign open and chosen, its worlds 1 to `world` reached, as a
    // player's settings file gives them.
    void CampaignReached(int world);
    // The window loses the input focus, or gets it back.
    void LoseFocus();
    void GainFocus();

    // The driver's pad, made in software: plugged in (SDL's game controller
    // layer starts on the first), its buttons and axes set, pulled out. It
    // reaches the game at the next message pass, and a button counts from
    // the pass after the one that plugged the pad in. Raises
    // std::runtime_error when SDL cannot make the pad.
    void AttachPad();
    void DetachPad();
    void SetPadButton(PadButton button, bool down);
    void SetPadAxis(PadAxis axis, int value);

    const BackBuffer& Buffer() const;
    // The hash of the last flipped frame (a frame that raised an error ends
    // without its flip); raises std::logic_error unless Options.hashFrames.
    uint64_t FrameHash() const;
    int FramesPresented() const { return presented_; }
    bool Running() const;
    bool SavePng(const std::string& path) const;

private:
    void Inject(const RawInputEvent& event);
    std::unique_ptr<VirtualPad> pad_;
    std::string oldFolder_;
    std::string typing_;
    bool waitForSaves_ = true;
    bool hashFrames_ = false;
    int presented_ = 0;
    uint64_t lastHash_ = 0;
};
