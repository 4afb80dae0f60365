#include "platform/image_library.h"

#include <mutex>

#include "platform/loaded_library.h"

namespace {

struct OpenImageLibrary {
    std::mutex Lock;
    LoadedLibrary Library{CORVANEL_IMAGE_LIBRARY};
    ImageFunctions Functions;
    int Holders = 0;
    bool Bound = false;
};

// Left open at exit: a screenshot may still be written on its thread.
OpenImageLibrary& TheImageLibrary()
{
    static OpenImageLibrary* image = new OpenImageLibrary;
    return *image;
}

} // namespace

ImageLibrary::ImageLibrary()
{
    OpenImageLibrary& image = TheImageLibrary();
    const std::lock_guard hold(image.Lock);
    if (image.Holders == 0) {
        ImageFunctions& f = image.Functions;
        image.Bound = image.Library.Open() && image.Library.Bind(f.Load, "IMG_Load", CORVANEL_LINKED(IMG_Load)) &&
                      image.Library.Bind(f.SavePNG, "IMG_SavePNG", CORVANEL_LINKED(IMG_SavePNG)) &&
                      image.Library.Bind(f.SavePNG_RW, "IMG_SavePNG_RW", CORVANEL_LINKED(IMG_SavePNG_RW));
    }
    ++image.Holders;
    if (image.Bound)
        functions_ = &image.Functions;
}

ImageLibrary::~ImageLibrary()
{
    OpenImageLibrary& image = TheImageLibrary();
    const std::lock_guard hold(image.Lock);
    if (--image.Holders == 0) {
        image.Library.Close();
        image.Functions = {};
        image.Bound = false;
    }
}
