/*
 * Describes the game's state as one line of text, read from the global screen flags, Game and
 * Snake without changing them. GameStateLine gathers the screens and figures, and FrameLine puts a
 * frame number and hash in front of whatever state text it is given.
 */
#include "tools/headless/state_line.h"

#include <cstdio>

#include "core/constants.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "game/snake.h"

namespace {

struct ScreenName {
    // A pointer to member, so one loop can test each flag in the table by name.
    bool ScreenFlagSet::*Flag;
    const char* Name;
};

// In the order of the frame step.
constexpr ScreenName ScreenNames[] = {
    {&ScreenFlagSet::IntroScreen, "intro"},
    {&ScreenFlagSet::MainMenu, "menu"},
    {&ScreenFlagSet::HighScoreScreen, "scores"},
    {&ScreenFlagSet::OptionsScreen, "options"},
    {&ScreenFlagSet::HelpScreen, "help"},
    {&ScreenFlagSet::CreditsScreen, "credits"},
    {&ScreenFlagSet::MoreGamesScreen, "more-games"},
    {&ScreenFlagSet::QuitRequested, "quit"},
    {&ScreenFlagSet::TransitionScreen, "transition"},
    {&ScreenFlagSet::CampaignCardScreen, "campaign-card"},
    {&ScreenFlagSet::WorldChoiceScreen, "world-choice"},
    {&ScreenFlagSet::PlayScreen, "play"},
};

std::string ScreensShown()
{
    std::string names;
    for (const ScreenName& screen : ScreenNames) {
        if (!(ScreenFlags.*screen.Flag))
            continue;
        // Several flags may be set together; menu and help give "menu+help".
        if (!names.empty())
            names += '+';
        names += screen.Name;
    }
    return names.empty() ? "none" : names;
}

} // namespace

std::string GameStateLine()
{
    // The cell index is split into column and row below. If GridColumns were 40, index 83 would
    // print as 3,2.
    const int head = CellIndexAt(Snake.HeadX, Snake.HeadY);
    char figures[160];
    std::snprintf(figures, sizeof figures, " level %d score %d lives %d head %d,%d length %d",
                  static_cast<int>(Game.Level), static_cast<int>(Game.Score), static_cast<int>(Game.Lives),
                  head % GridColumns, head / GridColumns, static_cast<int>(Snake.SnakeLength));
    return ScreensShown() + figures;
}

std::string FrameLine(int frame, uint64_t hash, const std::string& state)
{
    char line[64];
    // The hash is padded to 16 digits, so 255 prints as 00000000000000ff and its width stays the
    // same from line to line.
    std::snprintf(line, sizeof line, "%d %016llx  ", frame, static_cast<unsigned long long>(hash));
    return line + state;
}
