// The display without a monitor: the headless one hands each frame on, and
// a real window refuses to open on SDL's invisible drivers.
#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

TEST(DisplayTest, HeadlessPresentHandsOverTheBackBuffer)
{
    auto display = Display::OpenHeadless();
    ASSERT_TRUE(display->Headless());
    EXPECT_TRUE(display->Active());
    int frames = 0;
    uint16_t seen = 0;
    display->OnPresent = [&](const BackBuffer& back) {
        ++frames;
        seen = back.Pixel(400, 300);
    };
    display->Back.Fill(0x07E0);
    display->Present();
    display->Back.Fill(0x001F);
    display->Present();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(seen, 0x001F);
    // Window operations are no-ops without a window.
    display->ToggleFullScreen();
    display->WarpPointer(380, 70);
    display->HidePointer();
    EXPECT_TRUE(display->Headless());
}

TEST(DisplayTest, WindowOnTheDummyDriverIsRefusedWithAClearMessage)
{
    // The test program runs with SDL_VIDEODRIVER=dummy.
    try {
        auto display = Display::OpenWindow("Corvanel");
        FAIL() << "a window opened without a display";
    } catch (const DisplayUnavailable& error) {
        EXPECT_NE(std::string(error.what()).find("display"), std::string::npos) << error.what();
    }
}

} // namespace
