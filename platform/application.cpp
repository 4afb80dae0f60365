#include "platform/application.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/game_name.h"
#include "platform/environment.h"
#include "platform/error_box_watch.h"
#include "platform/stop_signals.h"

TApplication Application;

namespace {

// A box waits for a click, so it is never shown where nobody could give one:
// on a build server, or under the dummy video driver of a headless run.
bool BoxesAllowed()
{
    if (std::getenv("CORVANEL_NO_MESSAGE_BOX") != nullptr)
        return false;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        driver = std::getenv("SDL_VIDEODRIVER");
    return driver == nullptr || std::strcmp(driver, "dummy") != 0;
}

// A box that a stop signal can still end. One asked for when the game is
// already ending would only be taken away again: the message goes to
// standard error instead.
bool ShowErrorBox(const std::string& title, const std::string& message, SDL_Window* parent)
{
    if (StopSignalPending())
        return false;
    ErrorBoxWatch watch;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent) == 0 &&
           !StopSignalPending();
}

} // namespace

void TApplication::ShowException(const std::exception& error)
{
    ShowMessage(error.what());
}

void TApplication::ShowMessage(const std::string& message)
{
    ShownErrors.push_back(message);
    if (UseMessageBox && BoxesAllowed()) {
        // In front of the game's window when it has one, so that the box is
        // not hidden behind the full-screen display.
        SDL_Window* parent = SDL_GetKeyboardFocus();
        if (ShowErrorBox(GameTitle(), message, parent))
            return;
    }
    std::fprintf(stderr, "%s: %s\n", GameTitle().c_str(), message.c_str());
    std::fflush(stderr);
}

void TApplication::ShowStartFailure(const std::string& message)
{
    ShownErrors.push_back(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (!StandardErrorIsSeen() && UseMessageBox && BoxesAllowed())
        ShowErrorBox(GameTitle(), message, nullptr);
}
