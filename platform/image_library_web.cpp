// The page is built without SDL2_image: its pictures are BMP files and its
// tab shows the page's own icon, so only a screenshot needs a PNG, and that
// one is written here, plainly (deflate's stored blocks: larger than
// SDL2_image's file, the same pixels). Each picture is also handed to the
// browser's downloads, where a player of the page finds it.
#include "platform/image_library.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

uint32_t Crc32(const uint8_t* bytes, size_t length, uint32_t crc = 0)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, Crc32(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
}

// An RGB24 surface as a PNG file: each row led by filter 0, in a zlib
// stream of stored blocks.
std::string EncodePng(SDL_Surface* surface)
{
    const int width = surface->w;
    const int height = surface->h;
    std::string raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(pixels + static_cast<size_t>(y) * surface->pitch),
                   static_cast<size_t>(3 * width));
    }
    std::string zlib = {'\x78', '\x01'};
    constexpr size_t MostStored = 65535;
    for (size_t at = 0; at < raw.size() || at == 0; at += MostStored) {
        const size_t length = std::min(MostStored, raw.size() - at);
        zlib.push_back(at + length >= raw.size() ? 1 : 0);
        zlib.push_back(static_cast<char>(length & 0xFF));
        zlib.push_back(static_cast<char>(length >> 8));
        zlib.push_back(static_cast<char>(~length & 0xFF));
        zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
        zlib.append(raw, at, length);
        if (raw.empty())
            break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header += std::string{'\x08', '\x02', '\x00', '\x00', '\x00'}; // 8-bit RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// The browser saves the picture among its downloads, named as the desktop
// game names its screenshots (by date and time to the millisecond).
void OfferDownload(const std::string& png)
{
    EM_ASM(
        {
            var bytes = HEAPU8.slice($0, $0 + $1);
            var now = new Date();
            var two = function(n) { return String(n).padStart(2, "0"); };
            var name = "corvanel-" + now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate()) +
                       "-" + two(now.getHours()) + "-" + two(now.getMinutes()) + "-" + two(now.getSeconds()) + "-" +
                       String(now.getMilliseconds()).padStart(3, "0") + ".png";
            var link = document.createElement("a");
            link.href = URL.createObjectURL(new Blob([bytes], {type : "image/png"}));
            link.download = name;
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
            if (Module.corvanelScreenshots !== undefined)
                Module.corvanelScreenshots.push(name);
        },
        png.data(), png.size());
}

} // namespace

// The page's stand-ins for the three functions of SDL2_image the game calls.
extern "C" {

SDL_Surface* IMG_Load(const char*)
{
    SDL_SetError("the page reads no PNG pictures");
    return nullptr;
}

int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* destination, int freeDestination)
{
    int result = -1;
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB24 && destination != nullptr) {
        const std::string png = EncodePng(surface);
        if (SDL_RWwrite(destination, png.data(), 1, png.size()) == png.size()) {
            OfferDownload(png);
            result = 0;
        }
    } else {
        SDL_SetError("the page writes only RGB pictures");
    }
    if (freeDestination != 0 && destination != nullptr)
        SDL_RWclose(destination);
    return result;
}

int IMG_SavePNG(SDL_Surface* surface, const char* file)
{
    return IMG_SavePNG_RW(surface, SDL_RWFromFile(file, "wb"), 1);
}
}

const ImageFunctions* ImageLibrary()
{
    static auto* image = new LibraryTable<ImageFunctions>(OptionalLibrary::Sdl2Image);
    return image->Open();
}
