// A library opened by name, as the Linux build opens them: a file that is
// not there, or one without a function of the game's list, is a library
// missing, said once on standard error with what the game goes without.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "base/game_name.h"
#include "platform/optional_library.h"

// A function no library has: named in a table, it makes the library missing.
extern "C" void CorvanelNoSuchFunction();

namespace {

#define BROKEN_MIXER_FUNCTIONS(F) F(Mix_OpenAudio) F(CorvanelNoSuchFunction)
CORVANEL_LIBRARY_TABLE(BrokenMixerFunctions, BROKEN_MIXER_FUNCTIONS);

int LinesOf(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

TEST(OptionalLibraryPosixTest, ALibraryWithoutAFunctionOfTheListIsMissingAndSaidOnce)
{
    NameTheGame("Corvanel", "corvanel");
    LibraryTable<BrokenMixerFunctions> table(OptionalLibrary::Sdl2Mixer);
    testing::internal::CaptureStderr();
    const BrokenMixerFunctions* first = table.Open();
    const BrokenMixerFunctions* second = table.Open();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(table.IfOpen(), nullptr);
    EXPECT_EQ(LinesOf(said), 1) << said;
    EXPECT_EQ(said.rfind("corvanel: SDL2_mixer cannot be used (", 0), 0u) << said;
    EXPECT_NE(said.find("CorvanelNoSuchFunction"), std::string::npos) << said;
    EXPECT_NE(said.find("the game plays on without sound and music."), std::string::npos) << said;
}

TEST(OptionalLibraryPosixTest, AFileThatIsNotThereOpensNothingAndSaysWhy)
{
    LibraryFile file;
    std::string why;
    EXPECT_FALSE(file.Open("libcorvanel-no-such-library.so.0", why));
    EXPECT_NE(why.find("libcorvanel-no-such-library.so.0"), std::string::npos) << why;
    decltype(&SDL_GetTicks) ticks = &SDL_GetTicks;
    EXPECT_FALSE(file.Bind(ticks, "SDL_GetTicks", why));
    EXPECT_EQ(ticks, nullptr);
}

TEST(OptionalLibraryPosixTest, AFileOpenedByNameBindsItsOwnFunctionsAndNoOthers)
{
    LibraryFile sdl;
    std::string why;
    ASSERT_TRUE(sdl.Open("libSDL2-2.0.so.0", why)) << why;
    decltype(&SDL_GetTicks) ticks = nullptr;
    ASSERT_TRUE(sdl.Bind(ticks, "SDL_GetTicks", why));
    EXPECT_EQ(ticks, &SDL_GetTicks);
    decltype(&SDL_GetTicks) missing = &SDL_GetTicks;
    EXPECT_FALSE(sdl.Bind(missing, "SDL_NoSuchFunctionAnywhere", why));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(why, "it has no SDL_NoSuchFunctionAnywhere");
    sdl.Close();
}

} // namespace
