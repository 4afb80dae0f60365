#pragma once

// How long the game takes to start, for those who tune it: with the
// environment variable CORVANEL_STARTUP_REPORT naming a file, the game writes
// the moments of its start-up there once the first frame is on the screen,
// one "name nanoseconds" line each, on the steady clock (platform/steady_clock.h):
//
//   main_entered          the program's entry
//   form_create_started   the window's FormCreate begins
//   devices_ns            time spent creating the display, input, sound and music devices
//   first_frame_ended     the first FrameStep, with its flip, is done
//
// and how long the game's thread had waited for a processor by then
// (platform/run_queue.h), so that a busy machine can be told apart:
//
//   waited_at_form_create, devices_waited_ns, waited_at_first_frame
//
// Without the variable every call here does nothing.
namespace StartupReport {

void MainEntered();
void FormCreateStarted();
// Around the creation of devices; the time between each pair is added up.
void DevicesStarting();
void DevicesCreated();
// After every FrameStep; the first one writes the report.
void FrameStepEnded();

// Forgets the moments taken, the report written and whether one is asked
// for, as the program starts: a start-up again in the same process reports
// on itself.
void Forget();

} // namespace StartupReport
