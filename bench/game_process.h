#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The real game (or another program) started as a player starts it, in the
// X display of the environment, for the probes that measure it from outside.
struct Launch {
    pid_t Pid = -1;
    int64_t Spawned = 0; // steady clock (platform/steady_clock.h)
};

// Starts `program` in `folder` with the environment of this process plus
// `settings` ("NAME=value", replacing a variable of the same name), standard
// output to /dev/null. The game's settings for every probe: SDL's software
// renderer with its plain window surface (what a player gets without a
// working GL), the dummy audio output (the synthesiser and the mixer still
// run as with a sound card), and no message boxes.
Launch Spawn(const std::string& program, const std::string& folder, const std::vector<std::string>& settings);
std::vector<std::string> GameSettings();

// The start-up report's "name value" lines (app/startup_report.h) once the
// first frame is on the screen, all `lines` of them (the game writes seven,
// the floor program three); empty if the program did not write them within
// 20 seconds or ended first.
std::map<std::string, long long> WaitForReport(const std::string& path, pid_t pid, std::size_t lines = 7);

// Asks the program to end with SIGTERM (the game leaves through its quit
// path) and waits for it; kills it after five seconds. Returns its exit
// status, or -1 if it had to be killed.
int Stop(pid_t pid);

// Runs xdotool with these arguments; true when it succeeded.
bool Xdotool(const std::vector<std::string>& arguments);

// Processor time the whole process has used so far, every thread of it,
// in nanoseconds (the kernel's schedstat); -1 when it cannot be read.
int64_t ProcessCpuNanoseconds(pid_t pid);

double Median(std::vector<double> values);
