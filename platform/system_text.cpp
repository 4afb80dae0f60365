// The system text: the small plain font the game uses for the credits' and
// the high-score screen's notes, drawn antialiased over whatever is below.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "platform/back_buffer.h"
#include "platform/font_library.h"
#include "platform/platform_init.h"
#include "platform/text_image.h"

extern const unsigned char SystemFontData[];
extern const std::size_t SystemFontDataSize;

namespace {

// About 13 pixels from the top of the tallest letter to the bottom of the
// lowest, like a desktop's default dialog font.
constexpr int SystemFontPoints = 11;

// The same few texts are drawn every frame; past this many different ones
// the cache starts over rather than growing without end.
constexpr std::size_t MaxCachedTexts = 256;

// A text in one colour: the key of a rendered text. Found by a view of the
// text, so that looking up a text drawn every frame copies nothing.
struct TextKey {
    std::string Text;
    uint32_t Rgb = 0;
};

struct TextKeyView {
    std::string_view Text;
    uint32_t Rgb = 0;
};

struct TextKeyOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const
    {
        return a.Rgb != b.Rgb ? a.Rgb < b.Rgb : std::string_view(a.Text) < std::string_view(b.Text);
    }
};

class SystemFont {
public:
    ~SystemFont() { Close(); }

    // Closes the font (and forgets the rendered texts) while the TTF library
    // is still open: shutting the library down does not free open fonts.
    void Close()
    {
        const FontFunctions* ttf = FontLibraryIfOpen();
        if (font_ && ttf != nullptr && ttf->TTF_WasInit())
            ttf->TTF_CloseFont(font_);
        font_ = nullptr;
        failed_ = false;
        cache_.clear();
    }

    // The rendered text, prepared for drawing, or null for an empty text or
    // when the font cannot be opened or the text not rendered.
    const TextImage* Rendered(const std::string& latin1, Colour colour)
    {
        if (latin1.empty() || !Open())
            return nullptr;
        const uint32_t rgb = (uint32_t{colour.Red} << 16) | (uint32_t{colour.Green} << 8) | colour.Blue;
        if (auto found = cache_.find(TextKeyView{latin1, rgb}); found != cache_.end())
            return found->second.get();
        if (cache_.size() >= MaxCachedTexts)
            cache_.clear();
        SDL_Surface* surface =
            FontLibrary()->TTF_RenderUTF8_Blended(font_, Utf8FromLatin1(latin1).c_str(), SDL_Color{colour.Red, colour.Green, colour.Blue, 255});
        std::unique_ptr<TextImage> image = surface ? std::make_unique<TextImage>(surface) : nullptr;
        SDL_FreeSurface(surface);
        return cache_.emplace(TextKey{latin1, rgb}, std::move(image)).first->second.get();
    }

    bool IsOpen() const { return font_ != nullptr; }

    bool Open()
    {
        // Shutting the platform down closes the font first (CloseSystemFont);
        // a game started again afterwards opens it anew.
        if (font_)
            return true;
        if (failed_)
            return false;
        const FontFunctions* ttf = FontLibrary();
        if (ttf == nullptr || (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0)) {
            failed_ = true;
            return false;
        }
        SDL_RWops* data = SDL_RWFromConstMem(SystemFontData, static_cast<int>(SystemFontDataSize));
        font_ = data ? ttf->TTF_OpenFontRW(data, 1, SystemFontPoints) : nullptr;
        failed_ = font_ == nullptr;
        return font_ != nullptr;
    }

private:
    // The game's texts are single bytes in the Windows Western code page;
    // its printable range 0xA0-0xFF is Latin-1, which maps one to one onto
    // the first 256 code points.
    static std::string Utf8FromLatin1(const std::string& latin1)
    {
        std::string utf8;
        utf8.reserve(latin1.size() * 2);
        for (unsigned char c : latin1) {
            if (c < 0x80) {
                utf8.push_back(static_cast<char>(c));
            } else {
                utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
                utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return utf8;
    }

    TTF_Font* font_ = nullptr;
    bool failed_ = false;
    std::map<TextKey, std::unique_ptr<TextImage>, TextKeyOrder> cache_;
};

SystemFont& TheSystemFont()
{
    static SystemFont font;
    return font;
}

} // namespace

void CloseSystemFont()
{
    TheSystemFont().Close();
}

bool SystemFontOpen()
{
    return TheSystemFont().IsOpen();
}

void BackBuffer::SystemText(const std::string& text, int x, int y, Colour colour)
{
    if (const TextImage* rendered = TheSystemFont().Rendered(text, colour))
        rendered->Draw(surface_, x, y);
}

void BackBuffer::OutlinedSystemText(const std::string& text, int x, int y, Colour colour, Colour outline)
{
    SystemText(text, x - 1, y, outline);
    SystemText(text, x + 1, y, outline);
    SystemText(text, x, y - 1, outline);
    SystemText(text, x, y + 1, outline);
    SystemText(text, x, y, colour);
}
