#pragma once

#include <SDL_image.h>

// The functions of SDL2_image the game uses: PNG pictures, read for the
// window's icons and written for screenshots.
struct ImageFunctions {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

// Holds SDL2_image open for as long as it lives: the first holder opens the
// library, the last one closes it again (the icons are read once at
// start-up, a screenshot now and then, on any thread).
class ImageLibrary {
public:
    ImageLibrary();
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    // False when the library could not be opened; its functions are then
    // not to be called.
    explicit operator bool() const { return functions_ != nullptr; }
    const ImageFunctions* operator->() const { return functions_; }

private:
    const ImageFunctions* functions_ = nullptr;
};
