#include "platform/frame_change_watch.h"

bool FrameChangeWatch::ShouldPresent(bool mustPresent, const std::function<uint64_t()>& hash)
{
    if (moving_) {
        if (++unhashedFrames_ < RestCheckInterval) {
            shownKnown_ = false;
            return true;
        }
        // Time to look whether the picture still moves: this frame is
        // hashed (and presented, as nothing is known of the screen), and the
        // next one is compared with it.
        moving_ = false;
        changedInARow_ = 0;
    }
    const uint64_t frame = hash();
    const bool same = shownKnown_ && frame == shown_;
    shown_ = frame;
    shownKnown_ = true;
    if (same) {
        changedInARow_ = 0;
        return mustPresent;
    }
    if (++changedInARow_ >= ChangesBeforeMotion) {
        moving_ = true;
        unhashedFrames_ = 0;
    }
    return true;
}
