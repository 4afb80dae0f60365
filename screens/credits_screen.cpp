// The credits: fourteen lines rising slowly from below the screen, over and over.
#include "screens/credits_screen.h"

#include "core/constants.h"
#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"

CreditsState Credits;

// Every role label is padded to 18 characters, so the names line up.
const std::string CreditsLines[14] = {
    "             CREDITS:",
    "",
    "",
    "Programming:      The Corvanel Team",
    "",
    "Graphics:         The Corvanel Team",
    "",
    "Level Design:     The Corvanel Team",
    "",
    "Music and sounds: The Corvanel Team",
    "",
    "",
    "",
    "  Published at www.corvanel.example",
};

namespace {

constexpr int CreditsLineCount = 14;
// A pass ends when the last line has left the top of the screen.
constexpr double CreditsPassLength = CreditsLineCount * LargeCellHeight + ScreenHeight;
constexpr double CreditsScrollStep = 0.5;
// The first line starts one row below the screen, at pixel row 610.
constexpr double CreditsColumn = 11.0;
constexpr double CreditsFirstRow = 29.0;

} // namespace

void CreditsStep()
{
    DrawMenuBackground();

    if (Credits.CreditsScroll < CreditsPassLength) {
        for (int line = 0; line < CreditsLineCount; ++line) {
            TextCursor.Column = CreditsColumn;
            TextCursor.Row = CreditsFirstRow + line;
            WriteTextScrolled(CreditsLines[line], Credits.CreditsScroll);
        }
        Credits.CreditsScroll += CreditsScrollStep;
    } else {
        // One frame of background alone between two passes.
        Credits.CreditsScroll = 0.0;
    }

    // Enter, Space or a click leave as well, as a player tries them.
    LeaveForMenu(&ScreenFlagSet::CreditsScreen, {.LeaveKeys = true});
}
