#include "platform/image_library.h"

const ImageFunctions* ImageLibrary()
{
    // Never destroyed: a screenshot may still be written on its thread as
    // the program ends.
    static auto* image = new LibraryTable<ImageFunctions>(OptionalLibrary::Sdl2Image);
    return image->Open();
}
