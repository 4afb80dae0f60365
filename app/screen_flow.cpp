// The intro, the music of the game tracks, the menu background and the way
// out of the program.
#include "app/screen_flow.h"

#include <ctime>
#include <random>
#include <string>

#include "app/assets.h"
#include "app/corvanel.h"
#include "app/devices.h"
#include "app/input_state.h"
#include "app/settings.h"

std::function<int64_t()> CalendarSeconds = [] { return static_cast<int64_t>(std::time(nullptr)); };

// The generator is seeded again at every call, so two calls within the same
// second choose the same track.
void StartRandomTrack()
{
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(CalendarSeconds()));
    const auto n = generator();
    const int track = static_cast<int>(n % MusicTracks) + 1;
    if (Music != nullptr)
        Music->Start("music/" + std::to_string(track) + ".mid");
}

void DrawMenuBackground()
{
    const SpriteSheet& background = Assets.MenuBackground;
    Screen->Back.Copy(background, 0, 0, {0, 0, background.Width(), background.Height()});
}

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
    }
}

// The frame in which this runs is still finished and flipped; the loop then ends.
void QuitPath()
{
    if (Music != nullptr)
        Music->CloseAll();
    Shell.Running = false;
    if (Form1 != nullptr)
        Form1->Close();
}
