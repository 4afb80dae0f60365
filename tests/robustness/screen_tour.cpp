/*
 * Plays one fixed script of key taps, mouse moves and clicks on a headless game and notes which
 * screens appeared on the way. The flags are gathered after each frame into the result, which also
 * carries the number of frames played, so a caller can check both that the tour reached its end
 * and that it missed no screen.
 */
#include "robustness/screen_tour.h"

#include <sstream>

#include "tools/headless/input_script.h"

namespace {

// Each line starts with its frame. Frames count from 0, so the closing click in frame 740 makes a
// full tour 741 frames long.
const char* EveryScreenScript = R"(
0 tap space
5 move 400 100
8 move 400 510
10 click 400 160
20 tap escape
30 click 400 230
35 move 400 230
40 click 400 230
45 move 400 300
48 click 400 300
52 click 400 300
55 move 400 230
58 click 400 230
62 tap escape
70 click 400 300
80 tap escape
90 click 400 370
200 tap escape
210 click 400 440
220 tap escape
230 click 400 90
240 tap right
300 tap right
360 tap right
420 tap right
700 tap escape
720 click 400 160
730 tap escape
740 click 400 510
)";

} // namespace

TourResult PlayEveryScreen(HeadlessGame& game)
{
    std::istringstream in(EveryScreenScript);
    const InputScript script = ParseInputScript(in);
    TourResult result;
    // Read before playing, because the callback first runs after a frame, when the opening tap may
    // already have left the intro.
    result.shown.IntroScreen = ScreenFlags.IntroScreen;
    result.frames = PlayScript(game, script, 100, [&result](int, const std::vector<std::string>&) {
        ScreenFlagSet& seen = result.shown;
        seen.MainMenu |= ScreenFlags.MainMenu;
        seen.HighScoreScreen |= ScreenFlags.HighScoreScreen;
        seen.OptionsScreen |= ScreenFlags.OptionsScreen;
        seen.HelpScreen |= ScreenFlags.HelpScreen;
        seen.CreditsScreen |= ScreenFlags.CreditsScreen;
        seen.MoreGamesScreen |= ScreenFlags.MoreGamesScreen;
        seen.QuitRequested |= ScreenFlags.QuitRequested;
        seen.TransitionScreen |= ScreenFlags.TransitionScreen;
        seen.PlayScreen |= ScreenFlags.PlayScreen;
    });
    return result;
}

bool TourResult::EveryScreenShown() const
{
    return shown.IntroScreen && shown.MainMenu && shown.HighScoreScreen && shown.OptionsScreen && shown.HelpScreen &&
           shown.CreditsScreen && shown.MoreGamesScreen && shown.QuitRequested && shown.TransitionScreen && shown.PlayScreen;
}
