#pragma once

#include <functional>

// Who runs the game's frames. On a desktop the game's own loop does: a pass
// after another for as long as `running` says, then `ended`, and this
// returns once the game is over. In a browser page the browser does, one
// pass per animation frame of the page (a loop of the game's own would hold
// the page and never let it draw), and this never returns: the caller stops
// where it stands, never unwound, so that what it made lives on for the
// passes; `ended` runs after the last of them.
void RunFrameLoop(std::function<bool()> running, std::function<void()> pass, std::function<void()> ended);
