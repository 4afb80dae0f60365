// The intro and the way out of the program.
#include "app/screen_flow.h"

#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/screen_flags.h"

// The intro stays until Space or Escape; the latch keeps the menu from taking
// that same Escape as a request to quit.
void IntroStep()
{
    const SpriteSheet& intro = Assets.Intro;
    Screen->Back.Copy(intro, 0, 0, {0, 0, intro.Width(), intro.Height()});
    if (KeyHeld(KeySpace) || KeyHeld(KeyEscape)) {
        ScreenFlags.IntroScreen = false;
        ScreenFlags.MainMenu = true;
        Input.KeyLatch = true;
        // The intro shows once a start, and this frame has drawn it: its
        // picture, a whole screen of pixels, need not be held any longer (a
        // new start loads it again).
        Assets.Intro.Clear();
    }
}

// The frame in which this runs is still finished and flipped; the loop then ends.
void QuitPath()
{
    if (Music != nullptr)
        Music->CloseAll();
    Shell.Running = false;
}
