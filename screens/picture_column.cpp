// The column of pictures the main menu and the options screen are made of:
// where each item stands, when the pointer is on one, and the keys that
// move the pointer over them.
#include "screens/picture_column.h"

#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "platform/key_codes.h"
#include "screens/main_menu.h"

// Items count from 0, and each one starts ItemHeight + Gap below the one before: with Top 100,
// ItemHeight 40 and Gap 10, item 2 starts at 200.
int ItemTop(const PictureColumn& column, int item)
{
    return item * (column.ItemHeight + column.Gap) + column.Top;
}

// The sheet's rows touch, so Gap has no part here as it has in ItemTop.
Rect ItemPicture(const PictureColumn& column, int item, bool right)
{
    const int left = right ? column.ItemWidth : 0;
    return Rect{left, item * column.ItemHeight, left + column.ItemWidth, (item + 1) * column.ItemHeight};
}

bool PointOnItem(const PictureColumn& column, int item, double x, double y)
{
    // Both halves are whole-number divisions, so an odd width loses a pixel: 101 gives 50 on
    // either side.
    const int boxLeft = ScreenWidth / 2 - column.ItemWidth / 2;
    const int boxRight = ScreenWidth / 2 + column.ItemWidth / 2;
    return x > boxLeft && x < boxRight && y > ItemTop(column, item) && y < ItemTop(column, item) + column.ItemHeight;
}

bool PointerOnItem(const PictureColumn& column, int item)
{
    return PointOnItem(column, item, Input.MouseX, Input.MouseY);
}

void SelectItem(int item)
{
    Menu.MenuSelection = item;
    // Calling this again for the same item stays silent, so a pointer resting on an item does not
    // repeat the sound.
    if (Menu.MenuSelection != Menu.PreviousSelection) {
        Menu.PreviousSelection = Menu.MenuSelection;
        PlaySound(Assets.MenuSelect);
    }
}

ColumnKeys FollowColumnKeys(const PictureColumn& column, int selected, int count, bool ScreenFlagSet::*shown)
{
    ColumnKeys keys{selected, KeyNone};
    if (KeyPressedOn(KeyArrowDown, shown))
        keys.Item = (keys.Item + 1) % count;
    // Adding count first keeps the remainder from going negative: from item 0 of 3, (0 + 3 - 1) %
    // 3 is 2, the last.
    if (KeyPressedOn(KeyArrowUp, shown))
        keys.Item = (keys.Item + count - 1) % count;
    for (const KeyCode key : {KeyEnter, KeySpace})
        if (keys.ClickingKey == KeyNone && KeyPressedOn(key, shown))
            keys.ClickingKey = key;
    // With no key at work the pointer is left where the mouse put it.
    if (keys.Item != selected || keys.ClickingKey != KeyNone) {
        MovePointerTo(ScreenWidth / 2, ItemTop(column, keys.Item) + column.ItemHeight / 2);
        Input.PointerPlacedByKeysOn = shown;
    }
    return keys;
}

void DrawMouseCursor()
{
    DisplayDev->Back.Copy(Assets.Cursor, static_cast<int>(Input.MouseX), static_cast<int>(Input.MouseY),
                      Rect{0, 0, CursorSize, CursorSize});
}
