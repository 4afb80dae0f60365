#pragma once

// The full-screen background of the menu and the text screens.
void DrawMenuBackground();
