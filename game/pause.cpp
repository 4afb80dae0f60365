// The pause: play or a transition stands still, snake, counters, music cycle,
// music and sounds alike, until the pause key is pressed again. Nothing of
// it shows, and nothing changes, while it is not used.
#include "game/pause.h"

#include <string>

#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"

PauseState Pause;

namespace {

constexpr const char* PausedText = "PAUSED";

bool GameShown()
{
    return ScreenFlags.PlayScreen || ScreenFlags.TransitionScreen;
}

// Every sound effect and the music hold where they are, to go on from the
// same sample and the same note.
void HoldAudio()
{
    if (SoundDev != nullptr)
        SoundDev->PauseAll();
    if (Music != nullptr)
        Music->Pause();
}

void ReleaseAudio()
{
    if (SoundDev != nullptr)
        SoundDev->ResumeAll();
    if (Music != nullptr)
        Music->Resume();
}

void EnterPause()
{
    if (Pause.Paused)
        return;
    Pause.Paused = true;
    HoldAudio();
}

bool PauseKeyPressedOn(bool ScreenFlagSet::*screen)
{
    return KeyPressedOn(KeyP, screen) || KeyPressedOn(KeyPause, screen);
}

} // namespace

void ReadPauseKeys()
{
    // A press counts on the screen it was made on: play and a transition
    // take turns without a break, so either will do.
    const bool pressed = PauseKeyPressedOn(&ScreenFlagSet::PlayScreen)
        || PauseKeyPressedOn(&ScreenFlagSet::TransitionScreen);
    if (!pressed || !GameShown())
        return;
    if (Pause.Paused)
        EndPause();
    else
        EnterPause();
}

void PauseForLostFocus()
{
    if (GameShown())
        EnterPause();
}

void EndPause()
{
    if (!Pause.Paused)
        return;
    Pause.Paused = false;
    ReleaseAudio();
}

void DrawPausedMessage(int centreX, int row)
{
    const int textWidth = static_cast<int>(std::char_traits<char>::length(PausedText)) * LargeCellWidth;
    TextCursor.Column = (centreX - textWidth / 2) / LargeCellWidth;
    TextCursor.Row = row;
    WriteText(PausedText);
}
