// corvanel-startup-probe: starts the real game in the X display it is given
// (tools/bench.sh gives it a virtual one, 800 x 600, with SDL's software
// renderer) and reads the game's start-up report (app/startup_report.h):
// how long from the moment the process is spawned to the end of the first
// frame, and how much of that is the game's own work, from the start of
// FormCreate to the end of the first FrameStep without the creation of the
// devices. One more run leaves the intro with Space and reads the resident
// memory after five seconds on the main menu, and what holds it (the kinds
// of mappings in /proc/PID/smaps); one more without a sound device tells
// what the sound and music hold.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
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
constexpr double MaxResidentMiB = 30.0;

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

// Resident memory of the process by what holds it, in MiB, from
// /proc/PID/smaps: each kind of mapping with the resident part of it.
struct MemoryPart {
    std::string Name;
    double MiB = 0.0;
};

std::vector<MemoryPart> ResidentBreakdown(pid_t pid)
{
    // glibc gives each further thread that allocates a heap of its own,
    // reserved in blocks aligned to 64 MiB.
    constexpr unsigned long long ThreadHeapAlignment = 64ull << 20;
    constexpr double LargeMapKiB = 1024.0;
    std::vector<MemoryPart> parts = {
        {"main heap (small allocations of the game and its libraries)"},
        {"other threads' heaps (the soundfont loader's, the audio thread's)"},
        {"large allocations of 1 MiB or more, each a map of its own (soundfont samples, frame buffers)"},
        {"other anonymous memory (stacks, smaller maps)"},
        {"shared memory with the X server (the window's image)"},
        {"the game's program"},
        {"libraries"},
        {"other files (fonts, locales)"},
    };
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    int part = -1;
    unsigned long long start = 0, end = 0;
    std::string path;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(':') > line.find('-')) {
            std::istringstream header(line);
            std::string range, permissions, offset, device, inode;
            header >> range >> permissions >> offset >> device >> inode;
            path.clear();
            std::getline(header >> std::ws, path);
            start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
            end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
            const double sizeKiB = static_cast<double>(end - start) / 1024.0;
            if (path == "[heap]")
                part = 0;
            else if (path.empty() && start % ThreadHeapAlignment == 0)
                part = 1;
            else if (path.empty() && sizeKiB >= LargeMapKiB)
                part = 2;
            else if (path.empty() || path[0] == '[')
                part = 3;
            else if (path.rfind("/SYSV", 0) == 0 || path.rfind("/memfd:", 0) == 0 || path.rfind("/dev/shm", 0) == 0)
                part = 4;
            else if (path.find("/corvanel") != std::string::npos && path.find(".so") == std::string::npos)
                part = 5;
            else if (path.find(".so") != std::string::npos)
                part = 6;
            else
                part = 7;
            continue;
        }
        if (part >= 0 && line.rfind("Rss:", 0) == 0) {
            double kiB = 0.0;
            std::istringstream(line.substr(4)) >> kiB;
            parts[static_cast<size_t>(part)].MiB += kiB / 1024.0;
        }
    }
    return parts;
}

std::string MiB(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", value);
    return text;
}

// Resident memory and its breakdown after five seconds on the main menu, its
// music playing; with `sound` false the game runs without a sound device
// (no mixer, no synthesiser, no soundfont). Negative when not measured.
double MeasureMenuMemory(const std::string& game, const std::string& folder, const std::string& report, bool sound,
                         std::vector<MemoryPart>* breakdown)
{
    std::remove(report.c_str());
    std::vector<std::string> settings = GameSettings();
    settings.push_back("CORVANEL_STARTUP_REPORT=" + report);
    if (!sound)
        std::replace(settings.begin(), settings.end(), std::string("SDL_AUDIODRIVER=dummy"),
                     std::string("SDL_AUDIODRIVER=none"));
    const Launch launch = Spawn(game, folder, settings);
    double resident = -1.0;
    if (launch.Pid >= 0) {
        if (!WaitForReport(report, launch.Pid).empty() && Xdotool({"key", "space"})) {
            sleep(5);
            resident = ResidentMiB(launch.Pid);
            if (breakdown != nullptr)
                *breakdown = ResidentBreakdown(launch.Pid);
        }
        Stop(launch.Pid);
    }
    std::remove(report.c_str());
    return resident;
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

    // Memory: five seconds on the main menu, its music playing; and the same
    // without a sound device, which tells what the sound and music hold.
    std::vector<MemoryPart> breakdown;
    const double resident = MeasureMenuMemory(game, folder, report, true, &breakdown);
    const double silent = MeasureMenuMemory(game, folder, report, false, nullptr);
    PrintRow("Resident memory after 5 s on the main menu", resident < 0 ? "not measured" : MiB(resident), "<= 30 MiB",
             resident >= 0 && resident <= MaxResidentMiB);
    for (const MemoryPart& part : breakdown)
        PrintInfoRow("Resident memory on the main menu: " + part.Name, MiB(part.MiB));
    if (resident >= 0 && silent >= 0)
        PrintInfoRow("Resident memory on the main menu: the sound and music (the difference to a run without a "
                     "sound device: mixer, sounds, synthesiser, soundfont)",
                     MiB(resident - silent));
    return 0;
}
