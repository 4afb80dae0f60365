#include "tools/soak/random_player.h"

#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "tools/headless/headless_game.h"

namespace {

const int Keys[] = {KeyArrowLeft, KeyArrowRight, KeyArrowUp, KeyArrowDown, KeySpace, KeyEscape, KeyEnter, KeyPadEnter, KeyBackspace, KeyA, KeyB};

// The main menu's Exit entry, which would end the run.
bool OnExitEntry(int x, int y)
{
    return x > 270 && x < 530 && y > 470 && y < 550;
}

} // namespace

void RandomPlayer::Act(HeadlessGame& game)
{
    const bool onMenu = ScreenFlags.MainMenu;
    switch (Below(12)) {
    case 0: { // a key goes down, or the held one comes up
        if (heldKey_ >= 0) {
            game.Release(heldKey_);
            heldKey_ = -1;
            break;
        }
        const int key = Keys[Below(static_cast<int>(sizeof Keys / sizeof Keys[0]))];
        if (key == KeyEscape && onMenu)
            break;
        game.Press(key);
        heldKey_ = key;
        break;
    }
    case 1: { // the pointer moves somewhere
        const int x = Below(800), y = Below(600);
        game.MoveMouse(x, y);
        if (buttonHeld_ && onMenu && OnExitEntry(x, y)) {
            game.ButtonUp();
            buttonHeld_ = false;
        }
        break;
    }
    case 2: { // a click, but never on Exit
        const int x = Below(800), y = Below(600);
        if (!(onMenu && OnExitEntry(x, y)))
            game.Click(x, y);
        break;
    }
    case 3:
        game.Type(std::string(1, static_cast<char>('a' + Below(26))));
        break;
    case 4: { // a quick tap of a steering key
        const int key = Keys[Below(5)];
        game.Tap(key);
        break;
    }
    default:
        break;
    }
    // A held Escape on the menu would end the run once the latch lets go.
    if (ScreenFlags.MainMenu && heldKey_ == KeyEscape) {
        game.Release(heldKey_);
        heldKey_ = -1;
    }
}
