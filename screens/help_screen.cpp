// The help screen: the lines of data/help.dat in the large bitmap font.
#include "screens/help_screen.h"

#include <iterator>

#include "core/font_writer.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "files/string_list_file.h"
#include "platform/key_codes.h"

TStringList HelpLines;
HelpState Help;

namespace {

// The first line stands two cells in and two cells down, at (29, 43).
constexpr double HelpFirstColumn = 2.0;
constexpr double HelpFirstRow = 2.0;

// Only letters, digits, space and : - . , % $ ! can be drawn by the game's
// font.
constexpr const char* CampaignLines[] = {
    "                 THE CAMPAIGN",
    "",
    "Fifty levels in five worlds of ten, each world",
    "harder than the one before:",
    "  Flora   levels  1 to 10   open fields",
    "  Water   levels 11 to 20   islands and channels",
    "  Metal   levels 21 to 30   grids and gates",
    "  Stone   levels 31 to 40   mazes",
    "  Fire    levels 41 to 50   narrow ways, bad items",
    "",
    "Snakes:      each new world brings a snake more,",
    "             to three at least and four at most.",
    "",
    "Options:     the CAMPAIGN row switches New game",
    "             between the campaign and the three",
    "             levels. Each has its own high scores.",
    "",
    "Worlds:      once a world is reached, New game can",
    "             start at its first level. Only a game",
    "             from level 1 enters the high scores:",
    "             the others are practice.",
    "",
    "",
    "             Enter: back to the menu.",
};

void WriteLines(const char* const* lines, int count)
{
    // No paging and no wrapping: whatever runs past the screen is clipped.
    for (int line = 0; line < count; ++line) {
        TextCursor.Column = HelpFirstColumn;
        TextCursor.Row = HelpFirstRow + line;
        WriteText(LargeTextOnScreen(lines[line]));
    }
}

} // namespace

std::span<const char* const> CampaignHelpLines()
{
    return CampaignLines;
}

// The file is read once at start-up: an edited help text shows at the next run.
void LoadHelpText()
{
    // A help text is a few kilobytes; of anything far bigger, the lines at
    // its top are shown.
    LoadStringList(HelpLines, HelpFilePath, 64 * 1024);
}

void HelpStep()
{
    DrawMenuBackground();
    const bool campaignPage = Help.CampaignOpen && Help.Page == 1;
    if (campaignPage) {
        WriteLines(CampaignLines, static_cast<int>(std::size(CampaignLines)));
    } else {
        // No paging and no wrapping: whatever runs past the screen is clipped.
        for (int line = 0; line < HelpLines.Count(); ++line) {
            TextCursor.Column = HelpFirstColumn;
            TextCursor.Row = HelpFirstRow + line;
            WriteText(LargeTextOnScreen(HelpLines[line]));
        }
    }

    // With the campaign open, Enter, Space or a click turn to its page
    // first; the top corner says so, over the help text's empty first rows.
    if (Help.CampaignOpen && !campaignPage) {
        TextCursor.Column = 43;
        TextCursor.Row = 1;
        WriteSmallText(Input.LastInputFromPad ? "PAGE 1 OF 2 - A: THE CAMPAIGN" : "PAGE 1 OF 2 - ENTER: THE CAMPAIGN");
        if (!KeyHeld(KeyEscape) && LeavePressedOn(&ScreenFlagSet::HelpScreen)) {
            Help.Page = 1;
            return;
        }
    }

    // Enter, Space or a click leave as well, as a player tries them.
    LeaveForMenu(&ScreenFlagSet::HelpScreen, {.LeaveKeys = true});
}
