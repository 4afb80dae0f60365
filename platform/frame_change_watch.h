#pragma once

#include <cstdint>
#include <functional>

// Decides, frame by frame, whether the back buffer must be presented: a
// frame the same as the one on the screen need not be converted, uploaded and
// sent again. Sameness is told by the frame's hash. While the picture keeps
// changing (play: the snake moves every frame), hashing every frame only to
// learn that it changed again costs for nothing; so after a few changed
// frames in a row the frames are presented unhashed, and every
// `RestCheckInterval`-th frame is hashed again to notice when the picture
// has come to rest. A frame is left unpresented only when its hash equals
// that of the frame known to be on the screen.
class FrameChangeWatch {
public:
    static constexpr int RestCheckInterval = 12;
    static constexpr int ChangesBeforeMotion = 2;

    // `mustPresent`: the window system lost the picture (exposed, resized).
    // `hash` is called only when the decision needs it.
    bool ShouldPresent(bool mustPresent, const std::function<uint64_t()>& hash);

private:
    bool moving_ = false;
    int unhashedFrames_ = 0;
    int changedInARow_ = 0;
    bool shownKnown_ = false;
    uint64_t shown_ = 0;
};
