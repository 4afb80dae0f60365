// The intro and the way out of the program.
#include "app/screen_flow.h"

#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "scores/high_score_screen.h"

// The intro stays until Space, Escape, Enter or a click; the latch keeps the
// menu from taking that same Escape as a request to quit, and the click is
// spent here, so that the menu drawn in this same frame does not open the
// entry under the pointer.
void IntroStep()
{
    const SpriteSheet& intro = Assets.Intro;
    Screen->Back.Copy(intro, 0, 0, {0, 0, intro.Width(), intro.Height()});
    const bool clicked = Input.LeftButtonPressed;
    if (KeyHeld(KeySpace) || KeyHeld(KeyEscape) || KeyHeld(KeyEnter) || KeyHeld(KeyPadEnter) || clicked) {
        Input.LeftButtonPressed = false;
        ScreenFlags.IntroScreen = false;
        ScreenFlags.MainMenu = true;
        Input.KeyLatch = true;
        // The intro shows once a start, and this frame has drawn it: its
        // picture, a whole screen of pixels, need not be held any longer (a
        // new start loads it again).
        Assets.Intro.Clear();
    }
}

// The frame in which this runs is still finished and flipped; the loop then
// ends. A record still being named is saved as typed: the window closed,
// Alt+F4 or a signal must not lose it.
void QuitPath()
{
    SavePendingRecord();
    if (Music != nullptr)
        Music->CloseAll();
    Shell.Running = false;
}
