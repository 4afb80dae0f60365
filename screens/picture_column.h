#pragma once

#include "core/screen_flags.h"
#include "platform/rect.h"

// The main menu's entries and the options screen's rows: pictures in a
// column, each row of their sheet holding an item's two pictures side by
// side. An item is pointed at with the mouse, or with the game's own
// pointer, which the keys move, and clicked.
struct PictureColumn {
    int Top;         // of the first item
    int ItemWidth;
    int ItemHeight;
    int Gap;         // between two items
    int PictureLeft; // where the pictures stand; the boxes the pointer is
                     // on are centred on the screen, wherever that is
};

int ItemTop(const PictureColumn& column, int item);

// The left or the right picture of `item`'s row in the sheet.
Rect ItemPicture(const PictureColumn& column, int item, bool right);

// Strict bounds on every side: the box's leftmost column and top row do
// not count as on the item, and the box ends where the gap to the next
// item begins, so the gap between two items selects nothing.
bool PointOnItem(const PictureColumn& column, int item, double x, double y);
bool PointerOnItem(const PictureColumn& column, int item);

// The item under the pointer becomes the one selected (Menu.MenuSelection,
// shared by the main menu and the options screen), with its sound when
// that is another item than before.
void SelectItem(int item);

// The keys work a column through the game's own pointer: Up and Down choose
// the item above or below `selected` (round from the last to the first),
// and Enter or Space, the first of them pressed, will click. Only presses
// made while the screen `shown` was shown count. When the keys chose
// another item, or click, the pointer goes to the middle of the item's box;
// the screen then clicks it with ClickingKey (KeyNone: no click).
struct ColumnKeys {
    int Item;
    int ClickingKey;
};
ColumnKeys FollowColumnKeys(const PictureColumn& column, int selected, int count, bool ScreenFlagSet::*shown);

// The game's own pointer sprite at the mouse position.
void DrawMouseCursor();
