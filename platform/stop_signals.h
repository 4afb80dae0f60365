#pragma once

// The requests to end the game that come as signals: SIGTERM (a shutdown,
// `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (the player logs out or
// closes the terminal that started the game). Each is only noted when it
// arrives; the next message pass turns it into a close request, so that the
// game leaves through its own quit path and finishes a score save in
// progress, whether or not its window is shown.
void CatchStopSignals();

// Whether a stop signal has arrived since the last call.
bool TakeStopSignal();

// Whether a stop signal has arrived and not yet been taken, without taking
// it: for a wait that must end on one (an error box), while the message pass
// still turns it into the close request.
bool StopSignalPending();
