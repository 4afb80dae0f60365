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
#include "platform/key_codes.h"
#include "platform/rect.h"

MenuState Menu;

namespace {

// The entries from the top, in the order of their pictures in the sheet.
enum class MenuEntry { NewGame, HighScores, Options, Help, Credits, MoreGames, Exit };
constexpr int MenuEntries = static_cast<int>(MenuEntry::Exit) + 1;
constexpr int MenuEntryGap = 10;
constexpr int MenuTop = 60;
constexpr int MenuLeft = ScreenWidth / 2 - MenuItemWidth / 2;
constexpr int MenuRight = ScreenWidth / 2 + MenuItemWidth / 2;

int EntryTop(int entry)
{
    return entry * (MenuItemHeight + MenuEntryGap) + MenuTop;
}

// Each row of the sheet holds the plain picture on the left and the
// highlighted one beside it.
Rect EntrySource(int entry, bool highlighted)
{
    const int left = highlighted ? MenuItemWidth : 0;
    return Rect{left, entry * MenuItemHeight, left + MenuItemWidth, (entry + 1) * MenuItemHeight};
}

// Strict bounds on every side: the sprite's leftmost column and top row do
// not count as on the entry, and the box ends 10 pixels above the next
// entry's top, so the gap between two entries selects nothing.
bool PointerOnEntry(int entry)
{
    const double x = Input.MouseX;
    const double y = Input.MouseY;
    return x > MenuLeft && x < MenuRight
        && y > EntryTop(entry) && y < (entry + 1) * (MenuItemHeight + MenuEntryGap) + MenuTop - MenuEntryGap;
}

// The middle of an entry's hover box, where the keyboard puts the pointer.
void PointAtEntry(int entry)
{
    MovePointerTo(ScreenWidth / 2, EntryTop(entry) + MenuItemHeight / 2);
}

// The keyboard works the menu through the game's own pointer: Up and Down
// put it on the entry above or below the one selected (round from the last
// to the first), and Enter or Space clicks the selected entry. The entry
// loop below then does what the mouse would have made it do, with the same
// sounds and the same frame-late highlight, and the mouse takes over again
// as soon as it moves. Only presses made on the menu count: the Space that
// ended the intro opens nothing.
void FollowMenuKeys()
{
    constexpr auto shown = &ScreenFlagSet::MainMenu;
    const int selected = (Menu.MenuSelection % MenuEntries + MenuEntries) % MenuEntries;
    int entry = selected;
    if (KeyPressedOn(KeyArrowDown, shown))
        entry = (entry + 1) % MenuEntries;
    if (KeyPressedOn(KeyArrowUp, shown))
        entry = (entry + MenuEntries - 1) % MenuEntries;
    int clickingKey = KeyNone;
    for (const KeyCode key : {KeyEnter, KeySpace})
        if (clickingKey == KeyNone && KeyPressedOn(key, shown))
            clickingKey = key;
    if (entry != selected || clickingKey != KeyNone)
        PointAtEntry(entry);
    if (clickingKey != KeyNone)
        ClickPointerWithKey(clickingKey);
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

void DrawMouseCursor()
{
    Screen->Back.Copy(Assets.Cursor, static_cast<int>(Input.MouseX), static_cast<int>(Input.MouseY),
                      Rect{0, 0, CursorSize, CursorSize});
}

void MainMenuStep()
{
    DrawMenuBackground();
    FollowMenuKeys();

    // Each entry is drawn before its own hover test, so a new selection
    // shows from the next frame: moving up leaves no entry lit for a frame,
    // moving down keeps the old one lit for a frame.
    for (int entry = 0; entry < MenuEntries; ++entry) {
        Screen->Back.Copy(Assets.MenuItems, MenuLeft, EntryTop(entry),
                          EntrySource(entry, entry == Menu.MenuSelection));
        if (!PointerOnEntry(entry))
            continue;
        Menu.MenuSelection = entry;
        if (Menu.MenuSelection != Menu.PreviousSelection) {
            Menu.PreviousSelection = Menu.MenuSelection;
            PlaySound(Assets.MenuSelect);
        }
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
    if (Shell.MusicOn && !Menu.MenuMusicStarted) {
        Menu.MenuMusicStarted = true;
        if (Music != nullptr)
            Music->Start(MenuMusicPath);
    }
}
