// The help screen: the lines of data/help.dat in the large bitmap font.
#include "screens/help_screen.h"

#include "core/font_writer.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "files/string_list_file.h"
#include "platform/key_codes.h"

TStringList HelpLines;

namespace {

// The first line stands two cells in and two cells down, at (29, 43).
constexpr double HelpFirstColumn = 2.0;
constexpr double HelpFirstRow = 2.0;

} // namespace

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

    // No paging and no wrapping: whatever runs past the screen is clipped.
    for (int line = 0; line < HelpLines.Count(); ++line) {
        TextCursor.Column = HelpFirstColumn;
        TextCursor.Row = HelpFirstRow + line;
        WriteText(LargeTextOnScreen(HelpLines[line]));
    }

    // Enter, Space or a click leave as well, as a player tries them.
    LeaveForMenu(&ScreenFlagSet::HelpScreen, {.LeaveKeys = true});
}
