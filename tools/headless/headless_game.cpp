/*
 * Drives the game's own form object in this process, with input calls standing in for a player.
 * The constructor sets up the environment, the run folder and the global game state before
 * start-up, and the destructor undoes this in turn. Keyboard, mouse and focus calls hand events to
 * the input device, and Frame then lets the form read its messages and step once. Typed characters
 * wait in a queue that Frame alone empties, while pad calls go through a virtual SDL pad. The
 * form, the devices and the current folder belong to the whole process, so two of these objects
 * must not be alive at once.
 */
#include "tools/headless/headless_game.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/corvanel.h"
#include "app/game_state.h"
#include "app/product.h"
#include "base/game_name.h"
#include "core/devices.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"

namespace {

// One form serves every HeadlessGame in turn. The constructor assigns a fresh TForm1 to it, so
// nothing kept in the form carries over from an earlier run.
TForm1 HeadlessForm;

std::string CurrentFolder()
{
    // The error_code overload reports a failure instead of throwing, and "." then stands for the
    // folder.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string(".") : folder.string();
}

} // namespace

HeadlessGame::HeadlessGame(const std::string& runFolder) : HeadlessGame(runFolder, Options{}) {}

HeadlessGame::HeadlessGame(const std::string& runFolder, const Options& options)
{
    // SDL looks at these variables when its video and audio start, so they have to be set before
    // FormCreate.
    SetEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
    // Must be read before the folder changes, since the destructor goes back to it.
    oldFolder_ = CurrentFolder();
    std::error_code error;
    std::filesystem::current_path(runFolder, error);
    if (error)
        throw std::runtime_error("cannot enter the run folder " + runFolder);

    ResetAllGameState();
    // The game named as main names it, for its window and its messages.
    NameTheGame(ProductName, ProgramName);
    // No box waits for a click, and the music's choice repeats.
    Application.UseMessageBox = false;
    const int64_t seconds = options.calendarSeconds;
    // The number is captured by value: this function stays in a global after the constructor's
    // `options` reference has ended.
    CalendarSeconds = [seconds] { return seconds; };

    waitForSaves_ = options.waitForSaves;
    hashFrames_ = options.hashFrames;
    HeadlessForm = TForm1{};
    HeadlessForm.Headless = true;
    HeadlessForm.WithAudio = options.withAudio;
    Form1 = &HeadlessForm;
    HeadlessForm.FormCreate();
    // DisplayDev is used only after FormCreate has run. The callback holds `this`, so it must not
    // be called once this object is gone. It counts every present but hashes only on request.
    DisplayDev->OnPresent = [this](const BackBuffer& buffer) {
        ++presented_;
        if (hashFrames_)
            lastHash_ = buffer.Hash();
    };
}

HeadlessGame::~HeadlessGame()
{
    // The pad goes first, while the devices are still there. Saving is finished before the form is
    // destroyed, and Form1 is cleared last so that it does not point at a form already torn down.
    pad_.reset();
    HeadlessForm.FinishSaving();
    HeadlessForm.FormDestroy();
    ReleaseProgramDevices();
    Form1 = nullptr;
    std::error_code error;
    std::filesystem::current_path(oldFolder_, error);
    // On an error nothing more can be done; the tests that follow use
    // absolute paths.
}

void HeadlessGame::Frame()
{
    // Takes one character off the queue per call, so "ace" needs three frames. The events go in
    // ahead of ProcessMessages and are therefore seen in this same frame.
    if (!typing_.empty()) {
        const char c = typing_.front();
        typing_.erase(typing_.begin());
        const int code = KeyOfCharacter(c);
        Inject({RawInputEvent::KeyPressed, code});
        // Backspace is a key only; it gets no text event between its press and release.
        if (c != BackspaceCharacter) {
            RawInputEvent text{RawInputEvent::Text};
            text.character = c;
            Inject(text);
        }
        Inject({RawInputEvent::KeyReleased, code});
    }
    HeadlessForm.ProcessMessages();
    // Tested after the messages, because one of them may have ended the game.
    if (FrameLoop.Running)
        HeadlessForm.StepFrame();
    if (waitForSaves_)
        WaitForScoreSave();
}

void HeadlessGame::WindowLoopPass()
{
    // Leaves typing_ alone, so queued characters wait for the next call to Frame.
    if (FrameLoop.Running)
        HeadlessForm.LoopPass();
    if (waitForSaves_)
        WaitForScoreSave();
}

void HeadlessGame::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

int HeadlessGame::FramesUntilQuit(int limit)
{
    int frames = 0;
    // A limit of zero or less runs nothing and returns 0.
    while (FrameLoop.Running && frames < limit) {
        Frame();
        ++frames;
    }
    return frames;
}

void HeadlessGame::Inject(const RawInputEvent& event)
{
    InputDev->Inject(event);
}

void HeadlessGame::Press(int key)
{
    Inject({RawInputEvent::KeyPressed, key});
}

void HeadlessGame::Release(int key)
{
    Inject({RawInputEvent::KeyReleased, key});
}

void HeadlessGame::Tap(int key)
{
    Press(key);
    Release(key);
}

void HeadlessGame::MoveMouse(int x, int y)
{
    RawInputEvent event{RawInputEvent::MouseMotion};
    event.x = x;
    event.y = y;
    Inject(event);
}

// A button goes down where the pointer is when the pass reaches it, as
// the window system reports it (AtPointer).
void HeadlessGame::ButtonDown(int button)
{
    RawInputEvent event{RawInputEvent::ButtonPressed, button};
    event.x = event.y = RawInputEvent::AtPointer;
    Inject(event);
}

void HeadlessGame::ButtonUp(int button)
{
    RawInputEvent event{RawInputEvent::ButtonReleased, button};
    event.x = event.y = RawInputEvent::AtPointer;
    Inject(event);
}

void HeadlessGame::Click(int x, int y)
{
    MoveMouse(x, y);
    ButtonDown(1);
    ButtonUp(1);
}

// One character a frame, each a key press and release, as a player types.
void HeadlessGame::Type(const std::string& characters)
{
    typing_ += characters;
}

void HeadlessGame::Text(char character, bool repeat)
{
    RawInputEvent text{RawInputEvent::Text};
    text.character = character;
    text.repeat = repeat;
    Inject(text);
}

void HeadlessGame::CloseWindow()
{
    Inject({RawInputEvent::Close});
}

void HeadlessGame::LoseFocus()
{
    Inject({RawInputEvent::FocusLost});
}

void HeadlessGame::GainFocus()
{
    Inject({RawInputEvent::FocusGained});
}

void HeadlessGame::AttachPad()
{
    if (!InputDev->OpenPads(true))
        throw std::runtime_error("SDL's game controller layer did not start");
    // The pad object is kept after a detach and plugged in again by the next attach.
    if (pad_ == nullptr)
        pad_ = std::make_unique<VirtualPad>();
    if (!pad_->Attach())
        throw std::runtime_error("SDL could not make a virtual pad");
}

void HeadlessGame::DetachPad()
{
    if (pad_ != nullptr)
        pad_->Detach();
}

void HeadlessGame::SetPadButton(PadButton button, bool down)
{
    // Without a pad the call does nothing, so a script may set buttons before any attach.
    if (pad_ != nullptr)
        pad_->SetButton(button, down);
}

void HeadlessGame::SetPadAxis(PadAxis axis, int value)
{
    if (pad_ != nullptr)
        pad_->SetAxis(axis, value);
}

const BackBuffer& HeadlessGame::Buffer() const
{
    return DisplayDev->Back;
}

uint64_t HeadlessGame::FrameHash() const
{
    // Raising here keeps a caller from taking the initial 0 for a real hash. With hashing on, 0 is
    // still what comes back until the first present.
    if (!hashFrames_)
        throw std::logic_error("frame hashes were not asked for (HeadlessGame::Options::hashFrames)");
    return lastHash_;
}

bool HeadlessGame::Running() const
{
    return FrameLoop.Running;
}

bool HeadlessGame::SavePng(const std::string& path) const
{
    return DisplayDev->Back.SavePng(path);
}

void HeadlessGame::PlayCampaign(int level)
{
    PlayCampaignThisRun(level);
}

void HeadlessGame::CampaignReached(int world)
{
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    Campaign.WorldReached = world;
}
