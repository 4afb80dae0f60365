#pragma once

// Shuts down SDL and its libraries once every device is released.
void ShutdownPlatform();
