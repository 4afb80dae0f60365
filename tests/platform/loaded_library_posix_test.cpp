// A library opened by name as the game first needs it: its functions are the
// library's own, and one that is not there leaves the work it serves undone
// without taking the game down.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/loaded_library.h"

namespace {

TEST(LoadedLibraryTest, BindsTheLibrarysOwnFunction)
{
    LoadedLibrary sdl("libSDL2-2.0.so.0");
    ASSERT_TRUE(sdl.Open());
    decltype(&SDL_GetTicks) ticks = nullptr;
    ASSERT_TRUE(sdl.Bind(ticks, "SDL_GetTicks", nullptr));
    EXPECT_EQ(ticks, &SDL_GetTicks);
    decltype(&SDL_GetTicks) missing = &SDL_GetTicks;
    EXPECT_FALSE(sdl.Bind(missing, "SDL_NoSuchFunctionAnywhere", nullptr));
    EXPECT_EQ(missing, nullptr);
    sdl.Close();
}

TEST(LoadedLibraryTest, ALibraryThatIsNotThereBindsNothing)
{
    LoadedLibrary absent("libcorvanel-no-such-library.so.0");
    EXPECT_FALSE(absent.Open());
    decltype(&SDL_GetTicks) ticks = &SDL_GetTicks;
    EXPECT_FALSE(absent.Bind(ticks, "SDL_GetTicks", nullptr));
    EXPECT_EQ(ticks, nullptr);
}

// Where a library is linked (the Windows build), the linked function is the
// one bound, whatever the library's file.
TEST(LoadedLibraryTest, ALinkedFunctionIsBoundAsItIs)
{
    LoadedLibrary linked("libcorvanel-no-such-library.so.0");
    decltype(&SDL_GetTicks) ticks = nullptr;
    EXPECT_TRUE(linked.Bind(ticks, "SDL_GetTicks", &SDL_GetTicks));
    EXPECT_EQ(ticks, &SDL_GetTicks);
}

} // namespace
