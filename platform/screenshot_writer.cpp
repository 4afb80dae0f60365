/*
 * Copies a frame's RGB565 pixels on the calling thread, then hands them to a queue whose worker
 * encodes them as PNG in memory and writes the file. Encoding into a string first means that no
 * file is created for a picture that fails to encode. The calling thread and the worker share the
 * outcome counts and the last saved path, both under one mutex. Failures end up as a count and a
 * line on standard error, not as exceptions.
 */
#include "platform/screenshot_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <SDL.h>

#include "files/safe_file.h"
#include "files/utf8_path.h"
#include "platform/image_library.h"
#include "platform/rect.h"

namespace {

// A burst of presses beyond this, while the pictures before them are still
// being written, is dropped rather than held in memory.
constexpr size_t MostWaitingPictures = 16;

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& bytes)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the string must outlive the stream.
    stream->hidden.unknown.data1 = &bytes;
    // With no size and no seeking, the encoder can only write from front to back.
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
        out->append(static_cast<const char*>(data), size * count);
        // SDL counts whole objects, not bytes: size 4 and count 10 append 40 bytes and return 10.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the string stays with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

ScreenshotWriter::ScreenshotWriter(std::function<std::string()> folder, std::string program)
    : folder_(std::move(folder)), program_(std::move(program))
{
}

void ScreenshotWriter::Complain(const std::string& what) const
{
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), what.c_str());
}

void ScreenshotWriter::Save(const BackBuffer& frame, std::string name)
{
    constexpr int Width = ScreenRect.Right;
    constexpr int Height = ScreenRect.Bottom;
    Picture picture;
    picture.name = std::move(name);
    picture.pixels.resize(static_cast<size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        std::memcpy(&picture.pixels[static_cast<size_t>(y) * Width], frame.Row(y), Width * sizeof(uint16_t));
    // The pixels move into the job, so the back buffer may be redrawn as soon as this returns.
    if (queue_.AddUnlessFull([this, picture = std::move(picture)] { WriteOne(picture); }, MostWaitingPictures))
        return;
    {
        // The lock ends with this block, so the message below is printed without holding it.
        std::lock_guard<std::mutex> lock(mutex_);
        ++outcomes_.Failed;
    }
    Complain("the screenshot was not saved: the ones before it are still being written");
}

void ScreenshotWriter::Wait()
{
    queue_.Wait();
}

ScreenshotWriter::Outcomes ScreenshotWriter::TakeOutcomes()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Reading and resetting under one lock keeps an outcome from being lost or counted twice.
    return std::exchange(outcomes_, Outcomes{});
}

std::string ScreenshotWriter::LastSaved()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastSaved_;
}

void ScreenshotWriter::WriteOne(const Picture& picture)
{
    // This must run before the lock is taken: WriteFile locks the same non-recursive mutex to set
    // the path.
    const bool saved = WriteFile(picture);
    std::lock_guard<std::mutex> lock(mutex_);
    ++(saved ? outcomes_.Saved : outcomes_.Failed);
}

bool ScreenshotWriter::WriteFile(const Picture& picture)
{
    const std::string folder = folder_();
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(PathOfUtf8(folder), error);
    if (error) {
        Complain("the screenshot was not saved: cannot create " + folder + " (" + error.message() + ")");
        return false;
    }
    const std::string png = EncodePng(picture.pixels);
    if (png.empty()) {
        Complain(std::string("the screenshot was not saved: ") + SDL_GetError());
        return false;
    }
    const std::string path = WriteNewFile(folder, picture.name, ".png", png);
    if (path.empty()) {
        Complain("the screenshot was not saved in " + folder + " (" + std::strerror(errno) + ")");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    lastSaved_ = path;
    return true;
}

std::string ScreenshotWriter::EncodePng(const std::vector<uint16_t>& pixels)
{
    constexpr int Width = ScreenRect.Right;
    constexpr int Height = ScreenRect.Bottom;
    // SDL reads Width * Height pixels from the bare pointer, so a shorter buffer would be read
    // past its end.
    if (pixels.size() != static_cast<size_t>(Width) * Height)
        return {};
    // SDL reads the pixels through the surface and never writes them.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(pixels.data()), Width, Height, 16,
                                                            Width * 2, SDL_PIXELFORMAT_RGB565);
    if (frame == nullptr)
        return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
    // The converted surface has its own pixels, and freeing this one leaves the caller's vector
    // alone.
    SDL_FreeSurface(frame);
    if (rgb == nullptr)
        return {};
    std::string bytes;
    const ImageFunctions* image = ImageLibrary();
    SDL_RWops* stream = image != nullptr ? StringWriter(bytes) : nullptr;
    // The final 1 makes the library close the stream, so it is not freed here.
    const bool encoded = stream != nullptr && image->IMG_SavePNG_RW(rgb, stream, 1) == 0;
    SDL_FreeSurface(rgb);
    // Partial output is dropped, since WriteFile takes an empty string as failure.
    return encoded ? bytes : std::string();
}
