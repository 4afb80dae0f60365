// The main menu: seven picture entries in a column, pointed at with the
// mouse and opened with a click, over the menu background.
#include "screens/main_menu.h"

#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "platform/key_codes.h"
#include "screens/main_menu_entries.h"
#include "screens/picture_column.h"

MenuState Menu;

namespace {

// Each row of the sheet holds the plain picture on the left and the
// highlighted one beside it.
constexpr PictureColumn Entries{60, MenuItemWidth, MenuItemHeight, 10, ScreenWidth / 2 - MenuItemWidth / 2};

// The keyboard works the menu through the game's own pointer; the entry
// loop below then does what the mouse would have made it do, with the same
// sounds and the same frame-late highlight, and the mouse takes over again
// as soon as it moves. Only presses made on the menu count: the Space that
// ended the intro opens nothing.
void FollowMenuKeys()
{
    const int selected = (Menu.MenuSelection % MenuEntries + MenuEntries) % MenuEntries;
    const ColumnKeys keys = FollowColumnKeys(Entries, selected, MenuEntries, &ScreenFlagSet::MainMenu);
    if (keys.ClickingKey != KeyNone)
        ClickPointerWithKey(keys.ClickingKey);
}

// Each entry hands over to its screen, once this frame of the menu is done.
void OpenEntry(MenuEntry entry)
{
    switch (entry) {
    case MenuEntry::NewGame:
        AskForHandOver(HandOver::NewGame);
        break;
    case MenuEntry::HighScores:
        AskForHandOver(HandOver::ToHighScores);
        break;
    case MenuEntry::Options:
        AskForHandOver(HandOver::ToOptions);
        break;
    case MenuEntry::Help:
        AskForHandOver(HandOver::ToHelp);
        break;
    case MenuEntry::Credits:
        AskForHandOver(HandOver::ToCredits);
        break;
    case MenuEntry::MoreGames:
        AskForHandOver(HandOver::ToMoreGames);
        break;
    case MenuEntry::Exit:
        AskForHandOver(HandOver::Quit);
        break;
    }
}

} // namespace

void PointAtOptionsEntry()
{
    const int item = static_cast<int>(MenuEntry::Options);
    MovePointerTo(ScreenWidth / 2, ItemTop(Entries, item) + Entries.ItemHeight / 2);
    Input.PointerPlacedByKeysOn = &ScreenFlagSet::MainMenu;
    Menu.MenuSelection = item;
}

void MainMenuStep()
{
    DrawMenuBackground();
    FollowMenuKeys();

    // Each entry is drawn before its own hover test, so a new selection
    // shows from the next frame: moving up leaves no entry lit for a frame,
    // moving down keeps the old one lit for a frame.
    for (int entry = 0; entry < MenuEntries; ++entry) {
        DisplayDev->Back.Copy(Assets.MenuItems, Entries.PictureLeft, ItemTop(Entries, entry),
                          ItemPicture(Entries, entry, entry == Menu.MenuSelection));
        if (!PointerOnItem(Entries, entry))
            continue;
        SelectItem(entry);
        // The press edge alone: a held button does not open a second entry.
        if (Input.LeftButtonPressed) {
            PlaySound(Assets.MenuEnter);
            OpenEntry(static_cast<MenuEntry>(entry));
        }
    }

    DrawMouseCursor();
}

void MainMenuEndStep()
{
    // The Escape that brought the player back here is still held while
    // KeyLatch is on; only a fresh press ends the program.
    if (KeyHeld(KeyEscape) && !Input.KeyLatch)
        AskForHandOver(HandOver::Quit);

    // The menu piece starts once, and again only after the high-score
    // screen clears MenuMusicStarted on its way back.
    if (Switches.MusicOn && !Menu.MenuMusicStarted) {
        Menu.MenuMusicStarted = true;
        if (Music != nullptr)
            Music->Start(MenuMusicPath);
    }
}
