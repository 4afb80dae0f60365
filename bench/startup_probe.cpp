// corvanel-startup-probe: starts the real game in the X display it is given
// (tools/bench.sh gives it a virtual one, 800 x 600, with SDL's software
// renderer) and reads the game's start-up report (app/startup_report.h):
// how long from the moment the process is spawned to the end of the first
// frame, and how much of that is the game's own work, from the start of
// FormCreate to the end of the first FrameStep without the creation of the
// devices. One more run leaves the intro with Space and reads the resident
// memory after five seconds on the main menu.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_rows.h"
#include "bench/game_process.h"
#include "platform/steady_clock.h"

extern char** environ;

namespace {

constexpr int DefaultRuns = 7;
constexpr double MaxStartNanoseconds = 200e6;
constexpr double MaxOwnWorkNanoseconds = 30e6;
constexpr double MaxResidentMiB = 40.0;

Launch SpawnGame(const std::string& game, const std::string& folder, const std::string& report)
{
    std::vector<std::string> settings = GameSettings();
    settings.push_back("CORVANEL_STARTUP_REPORT=" + report);
    return Spawn(game, folder, settings);
}

double ResidentMiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: corvanel-startup-probe GAME RUN_FOLDER [RUNS]\n");
        return 2;
    }
    const std::string game = argv[1];
    const std::string folder = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : DefaultRuns;
    const std::string report = "/tmp/corvanel-startup-" + std::to_string(getpid()) + ".txt";

    // Each figure by the wall clock, and without the time the game's thread
    // stood waiting while the machine ran other programs (the verdicts go by
    // these: the machine is shared).
    std::vector<double> starts, ownWork, startsWall, ownWorkWall, devices, loading;
    for (int run = 0; run < runs; ++run) {
        std::remove(report.c_str());
        const Launch launch = SpawnGame(game, folder, report);
        if (launch.Pid < 0)
            break;
        const auto values = WaitForReport(report, launch.Pid);
        Stop(launch.Pid);
        if (values.empty()) {
            std::fprintf(stderr, "corvanel-startup-probe: run %d wrote no start-up report\n", run + 1);
            continue;
        }
        auto value = [&values](const char* name) { return static_cast<double>(values.at(name)); };
        const double start = value("first_frame_ended") - static_cast<double>(launch.Spawned);
        const double own = value("first_frame_ended") - value("form_create_started") - value("devices_ns");
        const double ownWaited =
            value("waited_at_first_frame") - value("waited_at_form_create") - value("devices_waited_ns");
        startsWall.push_back(start);
        starts.push_back(start - value("waited_at_first_frame"));
        ownWorkWall.push_back(own);
        ownWork.push_back(own - ownWaited);
        devices.push_back(value("devices_ns") - value("devices_waited_ns"));
        loading.push_back(value("main_entered") - static_cast<double>(launch.Spawned));
    }
    std::remove(report.c_str());

    const std::string of = " (median of " + std::to_string(starts.size()) + ", Xvfb, software renderer)";
    if (starts.empty()) {
        PrintRow("Start-up: process start to first frame", "not measured", "<= 200 ms", false);
        PrintRow("Start-up: own work", "not measured", "<= 30 ms", false);
    } else {
        PrintRow("Start-up: process start to first frame" + of, Milliseconds(Median(starts), 1), "<= 200 ms",
                 Median(starts) <= MaxStartNanoseconds);
        PrintInfoRow("Start-up: process start to first frame by the wall clock", Milliseconds(Median(startsWall), 1));
        PrintInfoRow("Start-up: process start to main (loading the program and its libraries)",
                     Milliseconds(Median(loading), 1));
        PrintInfoRow("Start-up: creating the display, input, sound and music devices", Milliseconds(Median(devices), 1));
        PrintRow("Start-up: own work, FormCreate to the end of the first FrameStep, devices excluded",
                 Milliseconds(Median(ownWork), 1), "<= 30 ms", Median(ownWork) <= MaxOwnWorkNanoseconds);
        PrintInfoRow("Start-up: own work by the wall clock", Milliseconds(Median(ownWorkWall), 1));
    }

    // Memory: five seconds on the main menu, its music playing.
    std::remove(report.c_str());
    const Launch launch = SpawnGame(game, folder, report);
    double resident = -1.0;
    if (launch.Pid >= 0) {
        if (!WaitForReport(report, launch.Pid).empty() && Xdotool({"key", "space"})) {
            sleep(5);
            resident = ResidentMiB(launch.Pid);
        }
        Stop(launch.Pid);
    }
    std::remove(report.c_str());
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", resident);
    PrintRow("Resident memory after 5 s on the main menu", resident < 0 ? "not measured" : text, "<= 40 MiB",
             resident >= 0 && resident <= MaxResidentMiB);
    return 0;
}
