/*
 * Copies the whole background sheet to the back surface's origin; DisplayDev must already be set.
 */
#include "core/menu_background.h"

#include "core/assets.h"
#include "core/devices.h"

void DrawMenuBackground()
{
    const SpriteSheet& background = Assets.MenuBackground;
    DisplayDev->Back.Copy(background, 0, 0, {0, 0, background.Width(), background.Height()});
}
