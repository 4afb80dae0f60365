#pragma once

// The pause of play and of the messages between levels.
struct PauseState {
    bool Paused = false;
};

extern PauseState Pause;

// P or the Pause key, pressed afresh during play or a transition, stops the
// game where it is or lets it go on. Read once a frame, after the poll.
void ReadPauseKeys();

// The window lost the focus or was minimised, or the pad played with was
// pulled out: play or a transition waits in the pause for the player to
// come back and press the pause key.
void PauseForLostFocus();

// Leaves the pause without its key, as Escape does when it abandons a
// paused game: the music and the sounds go on.
void EndPause();

// The row of the word PAUSED: below the transition's message, and over the
// lower half of the field in play, clear of the spot where every snake
// waits to start.
inline constexpr int PausedMessageRow = 18;

// The word PAUSED over a paused screen, centred on the point x (its row is
// the screen's own): the play screen centres it on the field, a transition
// on the screen.
void DrawPausedMessage(int centreX, int row);
