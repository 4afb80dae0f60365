// The displays the game may open on Linux, and what the player is told when
// none opens: the X display and the Wayland display named by the
// environment, or the Wayland display's socket at its usual place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display_server.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A runtime folder of its own, holding a Wayland socket or not (a plain
// file stands for it: only its presence counts).
struct Environment {
    const char* display;
    const char* waylandDisplay;
    bool runtimeFolder;
    bool socketThere;
    const char* videoDriver;
};

struct DisplayCase {
    Environment environment;
    std::string missing;   // before SDL looks: empty when there may be a display
    std::string unopened;  // when SDL opened none
    bool onlyX;            // SDL is to try X alone
};

class DisplayServer : public ::testing::TestWithParam<DisplayCase> {
protected:
    void SetUp() override
    {
        const Environment& e = GetParam().environment;
        const std::string runtime = TempFolder() + "/display-runtime";
        fs::remove_all(runtime);
        fs::create_directories(runtime);
        if (e.socketThere)
            std::ofstream(runtime + "/" + (e.waylandDisplay != nullptr ? e.waylandDisplay : "wayland-0")) << "";
        Set("DISPLAY", e.display);
        Set("WAYLAND_DISPLAY", e.waylandDisplay);
        Set("XDG_RUNTIME_DIR", e.runtimeFolder ? runtime.c_str() : nullptr);
        Set("SDL_VIDEODRIVER", e.videoDriver);
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }

    static void Set(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    ScopedEnvironment display_{"DISPLAY", nullptr};
    ScopedEnvironment wayland_{"WAYLAND_DISPLAY", nullptr};
    ScopedEnvironment socket_{"WAYLAND_SOCKET", nullptr};
    ScopedEnvironment runtime_{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnvironment driver_{"SDL_VIDEODRIVER", nullptr};
};

const std::string NoneFound =
    "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set), and the game needs one to run";

} // namespace

TEST_P(DisplayServer, TellsWhatMayBeOpenedAndNamesWhatWasNot)
{
    const DisplayCase& c = GetParam();
    EXPECT_EQ(MissingDisplayServer(), c.missing);
    EXPECT_EQ(UnopenedDisplays(), c.unopened);
    ChooseVideoSystem();
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A video system in the environment is what SDL reads first, whatever
    // the game would choose; the game's choice shows only without one.
    if (c.onlyX) {
        EXPECT_STREQ(chosen, "x11");
    } else if (c.environment.videoDriver == nullptr) {
        EXPECT_EQ(chosen, nullptr) << chosen;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayServer,
    ::testing::Values(
        // Nothing to connect to, with or without a runtime folder.
        DisplayCase{{nullptr, nullptr, false, false, nullptr}, NoneFound, "no display could be opened", false},
        DisplayCase{{nullptr, nullptr, true, false, nullptr}, NoneFound, "no display could be opened", false},
        // An X display named but not there: only X is tried, and named.
        DisplayCase{{":99", nullptr, true, false, nullptr}, "", "cannot open the X display ':99'", true},
        DisplayCase{{":99", nullptr, false, false, nullptr}, "", "cannot open the X display ':99'", true},
        // A Wayland display named whose socket is not there.
        DisplayCase{{nullptr, "wayland-9", true, false, nullptr}, "cannot open the Wayland display 'wayland-9'",
                    "cannot open the Wayland display 'wayland-9'", false},
        // A Wayland socket at its usual place, alone or beside an X display.
        DisplayCase{{nullptr, nullptr, true, true, nullptr}, "", "cannot open the Wayland display 'wayland-0'", false},
        DisplayCase{{":99", nullptr, true, true, nullptr}, "",
                    "cannot open the X display ':99' nor the Wayland display 'wayland-0'", false},
        DisplayCase{{":0", "wayland-1", true, true, nullptr}, "",
                    "cannot open the X display ':0' nor the Wayland display 'wayland-1'", false},
        // A video system asked for by name: SDL is left to it.
        DisplayCase{{nullptr, nullptr, false, false, "wayland"}, "", "no display could be opened", false},
        DisplayCase{{":99", nullptr, false, false, "x11"}, "", "cannot open the X display ':99'", false}));
