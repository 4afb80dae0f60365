#pragma once

// Shuts down SDL and its libraries once every device is released.
void ShutdownPlatform();

// Closes the system text's font; ShutdownPlatform does it before the font
// library goes.
void CloseSystemFont();
