#pragma once

#include <exception>
#include <string>
#include <vector>

// The application object: the standard error box.
class TApplication {
public:
    // Shows the error's message in a box captioned with the game's title
    // (GameTitle, base/game_name.h), or on standard error when no box can be
    // shown (no display, or boxes turned off for headless runs). Every
    // message shown is kept in ShownErrors.
    void ShowException(const std::exception& error);
    void ShowMessage(const std::string& message);
    // A failure that ends the game before its window is up: the message as
    // it is on standard error, and in the box as well where nobody reads
    // standard error (a Windows game started from its icon).
    void ShowStartFailure(const std::string& message);

    bool UseMessageBox = true;
    std::vector<std::string> ShownErrors;
};

extern TApplication Application;
