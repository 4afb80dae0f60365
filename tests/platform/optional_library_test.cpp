// The libraries the game can do without: each table is the library's own
// functions, and a library that cannot be used is said once, with what the
// game goes without, and is then never tried again.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/font_library.h"
#include "platform/image_library.h"
#include "platform/mixer_library.h"
#include "platform/optional_library.h"

namespace {

TEST(OptionalLibraryTest, ATableHoldsTheLibrarysOwnFunctions)
{
    // The tests link the libraries; the game's tables, opened by name or
    // bound to the linked functions, point at the same functions.
    const MixerFunctions* mixer = MixerLibrary();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->Mix_OpenAudio, &Mix_OpenAudio);
    EXPECT_EQ(mixer->Mix_GetMusicHookData, &Mix_GetMusicHookData);
    const ImageFunctions* image = ImageLibrary();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->IMG_SavePNG_RW, &IMG_SavePNG_RW);
    const FontFunctions* font = FontLibrary();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->TTF_RenderUTF8_Blended, &TTF_RenderUTF8_Blended);
    EXPECT_EQ(FontLibraryIfOpen(), font);
}

TEST(OptionalLibraryTest, AMixerOpenedAheadIsTheMixerAskedFor)
{
    LibraryTable<MixerFunctions> table(OptionalLibrary::Sdl2Mixer);
    table.OpenAhead();
    const MixerFunctions* mixer = table.Open();
    table.FinishOpeningAhead();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(table.IfOpen(), mixer);
    EXPECT_EQ(mixer->Mix_PlayChannel, &Mix_PlayChannel);
}

} // namespace
