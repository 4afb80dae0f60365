#pragma once

// Shuts down SDL and its libraries once every device is released.
void ShutdownPlatform();

// Closes the system text's font; ShutdownPlatform does it before the font
// library goes.
void CloseSystemFont();
// Whether the system text's font is open: from the first system text drawn
// (the library and the font are opened then, a few milliseconds in that
// frame, which never holds the title or the menu up) until it is closed.
bool SystemFontOpen();

// Puts the platform's own state back as the program starts, for a start-up
// again in the same process: the application object's title, box choice and
// shown errors, the player's copies of files (every file back in the game's
// own folder), no save-step hook, and the system text's font closed with
// the texts it rendered.
void ResetPlatformState();
