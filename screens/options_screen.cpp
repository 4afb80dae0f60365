// The options screen: the music and sound switches, and the campaign's
// choice once it is offered, as rows of pictures.
#include "screens/options_screen.h"

#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "platform/key_codes.h"
#include "screens/main_menu.h"
#include "screens/picture_column.h"

namespace {

// The campaign's row comes under the two switches once the campaign is
// open; before that the screen is the two switches alone.
constexpr int CampaignRow = 2;

int OptionRows()
{
    return Menu.CampaignChoice != nullptr ? 3 : 2;
}

// The switch a row turns over: music, sound, or New game playing the
// campaign rather than the three levels.
bool& SwitchOf(int row)
{
    if (row == CampaignRow)
        return *Menu.CampaignChoice;
    return row == 0 ? Switches.MusicOn : Switches.SoundOn;
}

// The on picture on the left of the sheet, the off picture beside it. The
// pictures stand at x 250 while the pointer boxes are centred on the
// screen (275 to 525): the leftmost 26 columns of a picture select nothing,
// and 25 columns right of it still select the row. The rows have always
// answered the pointer this way, so it stays.
constexpr PictureColumn Rows{200, OptionItemWidth, OptionItemHeight, 10, 250};

// A click acts on the row under the pointer where the button went down,
// even when the pointer moved there in the same moment (a touch screen or a
// pen sends the move and the click together). A click off the rows acts on
// the row selected last. The click that opened this screen from the menu
// was made on the menu and is not this screen's.
void SelectRowClicked()
{
    if (!Input.LeftButtonPressed || !Input.ScreensAtPoll.OptionsScreen)
        return;
    for (int row = 0; row < OptionRows(); ++row)
        if (PointOnItem(Rows, row, Input.PressX, Input.PressY))
            SelectItem(row);
}

// A switch turns over only on a press whose mouse-down the window has
// already seen (MouseLatch on), and turning it over consumes the latch, so
// the second test cannot turn it straight back.
void ToggleSwitch(int row)
{
    bool& on = SwitchOf(row);
    if (on && Input.MouseLatch) {
        on = false;
        if (row == 0 && Music != nullptr)
            Music->Stop();
        Input.MouseLatch = false;
    }
    if (!on && Input.MouseLatch) {
        on = true;
        // Replay the piece that is open: switching music on never opens a file.
        if (row == 0 && Music != nullptr)
            Music->Replay();
        Input.MouseLatch = false;
    }
}

// The keyboard works the switches as the main menu's entries, and the
// click path below turns the switch over.
void FollowOptionKeys()
{
    const int rows = OptionRows();
    const bool rowSelected = Menu.MenuSelection >= 0 && Menu.MenuSelection < rows;
    const int selected = rowSelected ? Menu.MenuSelection : 0;
    const ColumnKeys keys = FollowColumnKeys(Rows, selected, rows, &ScreenFlagSet::OptionsScreen);
    if (keys.ClickingKey == KeyNone)
        return;
    // A click acts on the row selected before this frame's hover test: a
    // row the keys chose in this same frame is selected at once.
    Menu.MenuSelection = keys.Item;
    ClickPointerWithKey(keys.ClickingKey);
}

} // namespace

void OptionsStep()
{
    DrawMenuBackground();
    FollowOptionKeys();
    SelectRowClicked();

    const int rows = OptionRows();
    for (int row = 0; row < rows; ++row) {
        const bool on = SwitchOf(row);
        const Rect source = ItemPicture(Rows, row, !on);

        // The click goes to the row selected above: the one it was made on,
        // or else the one selected last.
        if (Menu.MenuSelection == row && Input.LeftButtonPressed) {
            PlaySound(Assets.MenuEnter);
            ToggleSwitch(row);
        }

        // The picture chosen before the click: a new state shows next frame.
        DisplayDev->Back.Copy(Assets.OptionItems, Rows.PictureLeft, ItemTop(Rows, row), source);

        if (PointerOnItem(Rows, row))
            SelectItem(row);
    }

    DrawMouseCursor();

    // Enter, Space and clicks work the switches: only Escape leaves.
    LeaveForMenu(&ScreenFlagSet::OptionsScreen, {});
}

bool CampaignRowSelected()
{
    return Menu.CampaignChoice != nullptr && Menu.MenuSelection == CampaignRow;
}
