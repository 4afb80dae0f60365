// The game's window: start-up, the frame loop, shutdown, and the window's
// input events.
#include <algorithm>
#include <chrono>
#include "app/corvanel.h"
#include "app/pad_controls.h"
#include "app/screen_flow.h"
#include "app/screen_saver.h"
#include "app/screenshots.h"
#include "app/settings_in_force.h"
#include "app/startup_report.h"
#include "app/window_keys.h"
#include "base/side_thread.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "core/settings_file.h"
#include "game/campaign.h"
#include "game/pause.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "platform/application.h"
#include "platform/frame_loop.h"
#include "platform/free_memory.h"
#include "platform/mixer_library.h"
#include "platform/platform_init.h"
#include "platform/stop_signals.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "screens/help_screen.h"

TForm1* Form1 = nullptr;

namespace {

// Creates the devices and loads the pictures and sounds. Nothing here is
// checked: a missing picture or sound leaves its sheet or sample empty.
void OpenDevicesAndAssets(bool headless, bool withAudio, bool fullScreen)
{
    StartupReport::DevicesStarting();
    // The mixer's libraries and the pictures load while the window opens.
    if (withAudio)
        StartOpeningMixer();
    if (!headless)
        StartLoadingPictures();
    OpenWindowDevices(headless, fullScreen);
    InputDev->SetKeyRoles(GameKeyRoles());
    if (withAudio)
        OpenSoundDevice();
    StartupReport::DevicesCreated();
    LoadPictures();
    StartupReport::DevicesStarting();
    OpenMusicPlayer();
    StartupReport::DevicesCreated();
    LoadSounds();
    // Only the game's own pointer sprite is seen from here on.
    DisplayDev->WarpPointer(StartPointerX, StartPointerY);
    DisplayDev->HidePointer();
}

// What the title picture need not wait for, done as soon as it is shown:
// the window's icons, the game's pads (plugged in now or later; a headless
// run starts them only when its driver plugs in a pad of its own), and
// giving back the memory that loading used only for a moment (the picture
// files read whole, the icons and the sounds before their conversion):
// megabytes the game never needs again. A frame has room for all of it.
void FinishStartup(bool headless)
{
    if (!headless) {
        GiveWindowItsIcons();
        InputDev->OpenPads(false, PlayerPadMappingsFile());
    }
    ReturnFreedMemory();
}

// The data files: the help text, then the score table, then a snake and a
// playfield ready for a game. A missing file raises, and what follows it
// is not set up.
void LoadDataFiles()
{
    LoadHelpText();
    LoadScoreTable();
    ResetSnake();
    BuildPlayfield();
}

} // namespace

void TForm1::FormCreate()
{
    StartupReport::FormCreateStarted();
    // The campaign's maps and table: whatever is wrong with them leaves the
    // campaign out, never the three levels. Nothing else reads them before
    // the menu, so a window loads them beside its opening.
    auto loadCampaign = [] {
        LoadCampaignMaps();
        LoadCampaignScoreTable();
    };
    SideThread campaignLoader;
    if (!Headless)
        campaignLoader.Start(loadCampaign);
    OpenDevicesAndAssets(Headless, WithAudio, FullScreen);
    if (campaignLoader.Joinable())
        campaignLoader.Join();
    else
        loadCampaign();
    try {
        LoadDataFiles();
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
}

// The frame loop. Each pass draws one whole frame and then lets the window's
// messages run. An error raised in a frame ends that frame without its flip;
// it is shown and the loop goes on. While the window is minimised or has lost
// the focus no frame is stepped, so nothing moves or dies unseen; but a
// request to quit (the close button from a taskbar, a logout) is carried
// out at once, through the frame that holds the quit path.
void TForm1::FormPaint(std::function<void()> afterLastFrame)
{
    RunFrameLoop([] { return FrameLoop.Running; }, [this] { LoopPass(); }, std::move(afterLastFrame));
}

void TForm1::LoopPass()
{
    if (!DisplayDev->Active() && !ScreenFlags.QuitRequested) {
        ShowWhileAway();
        ProcessMessages();
        KeepSoundDeviceAlive();
        DisplayDev->IdleWait();
    } else {
        pausedPictureDue_ = false;
        StepFrame();
        ProcessMessages();
        KeepChangedSettings();
        KeepSoundDeviceAlive();
    }
    if (!startupFinished_) {
        startupFinished_ = true;
        FinishStartup(Headless);
    }
}

// A game paused as the window went away is drawn paused once, so that the
// window does not go on showing a game in motion that looks hung. A paused
// frame changes nothing: the snake, the counters and the music cycle all
// stand still. A window uncovered or dragged over while away gets its
// picture again.
void TForm1::ShowWhileAway()
{
    if (pausedPictureDue_) {
        pausedPictureDue_ = false;
        if (Pause.Paused) {
            StepFrame();
            return;
        }
    }
    if (DisplayDev->PresentWanted())
        DisplayDev->Present();
}

void TForm1::KeepChangedSettings()
{
    if (Settings != nullptr && DisplayDev != nullptr)
        Settings->Observe(SettingsInForce());
}

void TForm1::FinishSaving()
{
    WaitForScreenshots();
    // Another copy of the game may hold a file's lock for as long as it
    // likes: the saves get a couple of seconds between them, less if a stop
    // signal says to hurry, and what could not be merged by then is kept
    // beside its file for the next start.
    const auto end = std::chrono::steady_clock::now() + QuitSaveWait;
    const auto left = [end] {
        return std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          end - std::chrono::steady_clock::now()));
    };
    try {
        FinishScoreSaves(left(), StopSignalPending);
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    if (Settings != nullptr)
        Settings->FinishWithin(left(), StopSignalPending);
}

void TForm1::StepFrame()
{
    try {
        FrameStep();
        StartupReport::FrameStepEnded();
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
}

void TForm1::FormDestroy()
{
    CloseWindowDevices();
}

void TForm1::ProcessMessages()
{
    if (InputDev != nullptr)
        InputDev->RunMessagePass(*this, DisplayDev, !Headless);
}

void TForm1::FormMouseMove(int x, int y)
{
    HandleMouseMove(x, y);
}

void TForm1::FormMouseDown(int button, int x, int y)
{
    HandleMouseDown();
    if (button != 1)
        return;
    if (x == RawInputEvent::AtPointer)
        HandleLeftButtonDown(static_cast<int>(Input.MouseX), static_cast<int>(Input.MouseY));
    else
        HandleLeftButtonDown(x, y);
}

void TForm1::FormMouseUp(int, int, int)
{
    HandleMouseUp();
}

void TForm1::FormKeyUp(int key)
{
    HandleKeyReleased();
    EndKeyPress(key);
}

void TForm1::FormKeyPress(char character)
{
    TypeNameCharacter(character);
}

int TForm1::FormPadButtonDown(PadButton button)
{
    Input.LastInputFromPad = true;
    return PadButtonDown(button);
}

// Frames stop while the window is away; a game in play would otherwise go
// on the instant it is back, before the player's hands are on the keys.
void TForm1::FormDeactivate()
{
    PauseForLostFocus();
    HoldScreenSaverInPlay();
    pausedPictureDue_ = true;
}

// A game played with a pad that is pulled out cannot be steered: it waits
// in the pause, as when the window loses the focus.
void TForm1::FormPadPulledOut()
{
    PauseForLostFocus();
}

// The window's close button or Alt+F4: the game leaves through its own quit
// path, so the music is closed and the last frame is still shown.
void TForm1::CloseRequested()
{
    QuitFromWindow();
}

// F12, handled between two frames: the back buffer still holds the frame
// on the screen.
void TForm1::ScreenshotRequested()
{
    if (DisplayDev == nullptr)
        return;
    SaveScreenshot(DisplayDev->Back);
    // Without a window the notice follows the press in the next frame,
    // whatever the disk: a script's frames are the same on every run.
    if (Headless)
        WaitForScreenshots();
}

void ReleaseProgramDevices()
{
    CloseSoundAndMusic();
    ShutdownPlatform();
}
