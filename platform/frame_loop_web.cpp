// The browser calls the game once per animation frame of the page
// (requestAnimationFrame): the display's own pace, as vsync gives it at
// desktop.
#include "platform/frame_loop.h"

#include <emscripten.h>

namespace {

struct Loop {
    std::function<bool()> Running;
    std::function<void()> Pass;
    std::function<void()> Ended;
};

Loop TheLoop;

void PassOfTheBrowser()
{
    if (TheLoop.Running()) {
        // The page's tests play their keys here, each just before the
        // frame that is to see it, as the headless driver gives them.
        EM_ASM({
            if (Module.corvanelBeforeFrame && window.corvanelPage)
                Module.corvanelBeforeFrame(window.corvanelPage.frames);
        });
        TheLoop.Pass();
        // The page counts the frames, and notes when the first one was
        // drawn (and, when asked, when each was), for its tests and
        // measurements.
        EM_ASM({
            var page = window.corvanelPage;
            if (!page)
                return;
            page.frames = (page.frames || 0) + 1;
            if (!page.firstFrame)
                page.firstFrame = performance.now();
            if (page.frameTimes)
                page.frameTimes.push(performance.now());
        });
        return;
    }
    emscripten_cancel_main_loop();
    TheLoop.Ended();
    // The page offers to play again (tools/web/game-shell.html).
    EM_ASM({
        if (Module.corvanelEnded)
            Module.corvanelEnded();
    });
}

} // namespace

void RunFrameLoop(std::function<bool()> running, std::function<void()> pass, std::function<void()> ended)
{
    TheLoop = {std::move(running), std::move(pass), std::move(ended)};
    // Never returns to its caller: the browser takes over, and the caller's
    // frame stays as it is (what it holds lives on).
    emscripten_set_main_loop(PassOfTheBrowser, 0, 1);
}
