// The options screen: the music and sound switches as two picture rows.
#include "screens/options_screen.h"

#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "platform/rect.h"
#include "screens/main_menu.h"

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
    return row == 0 ? Shell.MusicOn : Shell.SoundOn;
}

constexpr int OptionRowGap = 10;
constexpr int OptionTop = 200;
// The pictures stand at x 250 while the pointer boxes are centred on the
// screen (275 to 525): the leftmost 26 columns of a picture select nothing,
// and 25 columns right of it still select the row. The rows have always
// answered the pointer this way, so it stays.
constexpr int OptionLeft = 250;
constexpr int OptionBoxLeft = ScreenWidth / 2 - OptionItemWidth / 2;
constexpr int OptionBoxRight = ScreenWidth / 2 + OptionItemWidth / 2;

int RowTop(int row)
{
    return row * (OptionItemHeight + OptionRowGap) + OptionTop;
}

// The on picture on the left of the sheet, the off picture beside it.
Rect RowSource(int row, bool on)
{
    const int left = on ? 0 : OptionItemWidth;
    return Rect{left, row * OptionItemHeight, left + OptionItemWidth, (row + 1) * OptionItemHeight};
}

bool PointOnRow(int row, double x, double y)
{
    return x > OptionBoxLeft && x < OptionBoxRight
        && y > RowTop(row) && y < (row + 1) * (OptionItemHeight + OptionRowGap) + OptionTop - OptionRowGap;
}

bool PointerOnRow(int row)
{
    return PointOnRow(row, Input.MouseX, Input.MouseY);
}

// The row under the pointer becomes the one selected, with its sound.
void SelectRow(int row)
{
    Menu.MenuSelection = row;
    if (Menu.MenuSelection != Menu.PreviousSelection) {
        Menu.PreviousSelection = Menu.MenuSelection;
        PlaySound(Assets.MenuSelect);
    }
}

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
        if (PointOnRow(row, Input.PressX, Input.PressY))
            SelectRow(row);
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

// The keyboard works the switches as the main menu's entries: Up and Down
// put the game's pointer on the other row, Enter or Space clicks the row
// selected, and the click path below turns the switch over.
void FollowOptionKeys()
{
    constexpr auto shown = &ScreenFlagSet::OptionsScreen;
    const int rows = OptionRows();
    const bool rowSelected = Menu.MenuSelection >= 0 && Menu.MenuSelection < rows;
    const int selected = rowSelected ? Menu.MenuSelection : 0;
    int row = selected;
    if (KeyPressedOn(KeyArrowDown, shown))
        row = (row + 1) % rows;
    if (KeyPressedOn(KeyArrowUp, shown))
        row = (row + rows - 1) % rows;
    int clickingKey = KeyNone;
    for (const KeyCode key : {KeyEnter, KeySpace})
        if (clickingKey == KeyNone && KeyPressedOn(key, shown))
            clickingKey = key;
    if (row == selected && clickingKey == KeyNone)
        return;
    MovePointerTo(ScreenWidth / 2, RowTop(row) + OptionItemHeight / 2);
    if (clickingKey == KeyNone)
        return;
    // A click acts on the row selected before this frame's hover test: a
    // row the keys chose in this same frame is selected at once.
    Menu.MenuSelection = row;
    ClickPointerWithKey(clickingKey);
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
        const Rect source = RowSource(row, on);

        // The click goes to the row selected above: the one it was made on,
        // or else the one selected last.
        if (Menu.MenuSelection == row && Input.LeftButtonPressed) {
            PlaySound(Assets.MenuEnter);
            ToggleSwitch(row);
        }

        // The picture chosen before the click: a new state shows next frame.
        Screen->Back.Copy(Assets.OptionItems, OptionLeft, RowTop(row), source);

        if (PointerOnRow(row))
            SelectRow(row);
    }

    DrawMouseCursor();

    if (KeyHeld(KeyEscape))
        AskForHandOver(HandOver::ToMainMenu);
}
