#pragma once

#include <SDL_image.h>

#include "platform/optional_library.h"

// The functions of SDL2_image the game calls: PNG pictures, read for the
// window's icons and written for screenshots.
#define CORVANEL_IMAGE_FUNCTIONS(F) F(IMG_Load) F(IMG_SavePNG) F(IMG_SavePNG_RW)

CORVANEL_LIBRARY_TABLE(ImageFunctions, CORVANEL_IMAGE_FUNCTIONS);

// SDL2_image, opened with the window's icons (right after the first frame)
// or the first screenshot, from any thread: null when it is missing.
const ImageFunctions* ImageLibrary();
