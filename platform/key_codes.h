#pragma once

#include <cstdint>

// The game's key numbers: the keyboard's own set-1 scan codes, which is how
// the game has always indexed its key table. Keys that share a scan code are
// told apart by the 0x80 bit (the keypad's Enter, the right-hand Ctrl and
// Alt, the cursor block). This is the one list of them: the input device
// translates the system's keys into these, and the headless driver, its
// scripts and the tests name them from here.
enum KeyCode : uint8_t {
    KeyNone = 0,
    KeyEscape = 1,
    Key1 = 2, Key2 = 3, Key3 = 4, Key4 = 5, Key5 = 6, Key6 = 7, Key7 = 8, Key8 = 9, Key9 = 10, Key0 = 11,
    KeyMinus = 12, KeyEquals = 13, KeyBackspace = 14, KeyTab = 15,
    KeyQ = 16, KeyW = 17, KeyE = 18, KeyR = 19, KeyT = 20, KeyY = 21, KeyU = 22, KeyI = 23, KeyO = 24, KeyP = 25,
    KeyLeftBracket = 26, KeyRightBracket = 27,
    KeyEnter = 28, // the main keyboard's Enter; the keypad's is KeyPadEnter
    KeyLeftCtrl = 29,
    KeyA = 30, KeyS = 31, KeyD = 32, KeyF = 33, KeyG = 34, KeyH = 35, KeyJ = 36, KeyK = 37, KeyL = 38,
    KeySemicolon = 39, KeyApostrophe = 40, KeyGrave = 41, KeyLeftShift = 42, KeyBackslash = 43,
    KeyZ = 44, KeyX = 45, KeyC = 46, KeyV = 47, KeyB = 48, KeyN = 49, KeyM = 50,
    KeyComma = 51, KeyPeriod = 52, KeySlash = 53, KeyRightShift = 54,
    KeyPadMultiply = 55, KeyLeftAlt = 56, KeySpace = 57, KeyCapsLock = 58,
    KeyF1 = 59, KeyF2 = 60, KeyF3 = 61, KeyF4 = 62, KeyF5 = 63,
    KeyF6 = 64, KeyF7 = 65, KeyF8 = 66, KeyF9 = 67, KeyF10 = 68,
    KeyNumLock = 69, KeyScrollLock = 70,
    KeyPad7 = 71, KeyPad8 = 72, KeyPad9 = 73, KeyPadMinus = 74,
    KeyPad4 = 75, KeyPad5 = 76, KeyPad6 = 77, KeyPadPlus = 78,
    KeyPad1 = 79, KeyPad2 = 80, KeyPad3 = 81, KeyPad0 = 82, KeyPadPeriod = 83,
    KeyNonUsBackslash = 86, KeyF11 = 87, KeyF12 = 88,
    KeyPadEnter = 156, KeyRightCtrl = 157, KeyPadDivide = 181, KeyPrintScreen = 183, KeyRightAlt = 184,
    KeyPause = 197, KeyHome = 199, KeyArrowUp = 200, KeyPageUp = 201, KeyArrowLeft = 203,
    KeyArrowRight = 205, KeyEnd = 207, KeyArrowDown = 208, KeyPageDown = 209, KeyInsert = 210, KeyDelete = 211,
    KeyLeftSystem = 219, KeyRightSystem = 220, KeyMenu = 221,
};

// The character a press of Backspace types: the name entry reads it as
// "remove the last letter".
inline constexpr char BackspaceCharacter = '\b';

// The key that types a character: a letter (either case), a space or
// Backspace; KeyNone for any other character.
constexpr KeyCode KeyOfCharacter(char c)
{
    constexpr KeyCode letters[26] = {KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
                                     KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ};
    if (c >= 'a' && c <= 'z')
        return letters[c - 'a'];
    if (c >= 'A' && c <= 'Z')
        return letters[c - 'A'];
    if (c == ' ')
        return KeySpace;
    if (c == BackspaceCharacter)
        return KeyBackspace;
    return KeyNone;
}
