// corvanel-startup-probe: starts the real game in the X display it is given
// (tools/bench.sh gives it a virtual one, 800 x 600, with SDL's software
// renderer) and reads the game's start-up report (app/startup_report.h):
// how long from the moment the process is spawned to the end of the first
// frame, and how much of that is the game's own work, from the start of
// FormCreate to the end of the first FrameStep without the creation of the
// devices. The floor program (cpu_floor.cpp), which opens the same window and
// renderer and its sound device and presents one frame, is started in the
// same rounds, and so is the game in a copy of its folder without the
// renditions of its tracks, where it synthesises its music live: each round
// runs the three once, in a random order, so that a machine that grows busier
// or quieter weighs on all three alike, and the best run of each is set
// against the floor's best.
//
// Then the resident memory after five seconds on the main menu (the intro
// left with Space), and what holds it (the kinds of mappings in
// /proc/PID/smaps): of the game, of the game synthesising live, of the floor,
// and of the game without a sound device, which tells what the sound and
// music hold.
//
// usage: corvanel-startup-probe GAME FLOOR RUN_FOLDER LIVE_FOLDER [ROUNDS]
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
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_rows.h"
#include "bench/game_process.h"
#include "platform/steady_clock.h"

extern char** environ;

namespace {

constexpr int DefaultRounds = 11;
constexpr double MaxStartNanoseconds = 200e6;
constexpr double MaxStartRatio = 1.2;
constexpr double MaxOwnWorkNanoseconds = 30e6;
constexpr double MaxResidentMiB = 24.0;

// The game's start-up report has seven lines, the floor's three.
constexpr size_t GameReportLines = 7;
constexpr size_t FloorReportLines = 3;

Launch SpawnWithReport(const std::string& program, const std::string& folder, const std::string& report)
{
    std::vector<std::string> settings = GameSettings();
    settings.push_back("CORVANEL_STARTUP_REPORT=" + report);
    return Spawn(program, folder, settings);
}

enum class Starter { Game, Live, Floor };

// The figures of one program's runs, in nanoseconds: process start to the
// end of the first frame by the wall clock and without the time its thread
// stood waiting for a processor, and for the game the parts of it.
struct StartRuns {
    std::vector<double> Wall, Unwaited, OwnWork, OwnWorkWall, Devices, Loading;
};

// One run of `program`; false when it wrote no report.
bool MeasureStart(const std::string& program, const std::string& folder, const std::string& report, bool game,
                  StartRuns& runs)
{
    std::remove(report.c_str());
    const Launch launch = SpawnWithReport(program, folder, report);
    if (launch.Pid < 0)
        return false;
    const auto values = WaitForReport(report, launch.Pid, game ? GameReportLines : FloorReportLines);
    Stop(launch.Pid);
    std::remove(report.c_str());
    if (values.empty())
        return false;
    auto value = [&values](const char* name) { return static_cast<double>(values.at(name)); };
    const double start = value("first_frame_ended") - static_cast<double>(launch.Spawned);
    runs.Wall.push_back(start);
    runs.Unwaited.push_back(start - value("waited_at_first_frame"));
    runs.Loading.push_back(value("main_entered") - static_cast<double>(launch.Spawned));
    if (game) {
        const double own = value("first_frame_ended") - value("form_create_started") - value("devices_ns");
        const double ownWaited =
            value("waited_at_first_frame") - value("waited_at_form_create") - value("devices_waited_ns");
        runs.OwnWorkWall.push_back(own);
        runs.OwnWork.push_back(own - ownWaited);
        runs.Devices.push_back(value("devices_ns") - value("devices_waited_ns"));
    }
    return true;
}

double Best(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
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
// (no mixer, no synthesiser, no soundfont). The floor program is measured
// five seconds after its first frame. Negative when not measured.
double MeasureMenuMemory(const std::string& program, const std::string& folder, const std::string& report, bool sound,
                         std::vector<MemoryPart>* breakdown, bool floor = false)
{
    std::remove(report.c_str());
    std::vector<std::string> settings = GameSettings();
    settings.push_back("CORVANEL_STARTUP_REPORT=" + report);
    if (!sound)
        std::replace(settings.begin(), settings.end(), std::string("SDL_AUDIODRIVER=dummy"),
                     std::string("SDL_AUDIODRIVER=none"));
    const Launch launch = Spawn(program, folder, settings);
    double resident = -1.0;
    if (launch.Pid >= 0) {
        if (!WaitForReport(report, launch.Pid, floor ? FloorReportLines : GameReportLines).empty() &&
            (floor || Xdotool({"key", "space"}))) {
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
    if (argc < 5) {
        std::fprintf(stderr, "usage: corvanel-startup-probe GAME FLOOR RUN_FOLDER LIVE_FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::string game = argv[1];
    const std::string floor = argv[2];
    const std::string folder = argv[3];
    const std::string liveFolder = argv[4];
    const int rounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : DefaultRounds;
    const std::string report = "/tmp/corvanel-startup-" + std::to_string(getpid()) + ".txt";

    std::mt19937 order(static_cast<unsigned>(SteadyNanoseconds()));
    StartRuns gameRuns, liveRuns, floorRuns;
    for (int round = 0; round < rounds; ++round) {
        std::vector<Starter> starters = {Starter::Game, Starter::Live, Starter::Floor};
        std::shuffle(starters.begin(), starters.end(), order);
        for (Starter starter : starters) {
            const bool measured =
                starter == Starter::Game   ? MeasureStart(game, folder, report, true, gameRuns)
                : starter == Starter::Live ? MeasureStart(game, liveFolder, report, true, liveRuns)
                                           : MeasureStart(floor, folder, report, false, floorRuns);
            if (!measured)
                std::fprintf(stderr, "corvanel-startup-probe: round %d: %s wrote no start-up report\n", round + 1,
                             starter == Starter::Floor ? "the floor program" : "the game");
        }
    }

    // Best of the rounds, by the wall clock: the run the machine disturbed
    // least, of each program.
    const std::string best = "best of " + std::to_string(rounds) + " interleaved runs each";
    auto ratioText = [](const StartRuns& runs, const StartRuns& against) {
        char text[96];
        std::snprintf(text, sizeof text, "%.2fx (%.1f ms / %.1f ms)", Best(runs.Wall) / Best(against.Wall),
                      Best(runs.Wall) / 1e6, Best(against.Wall) / 1e6);
        return std::string(text);
    };
    if (gameRuns.Wall.empty() || floorRuns.Wall.empty()) {
        PrintRow("Start-up to the first frame: the game / the floor opening its sound device too", "not measured",
                 "<= 1.2x", false);
    } else {
        PrintRow("Start-up to the first frame: the game / the floor opening its sound device too (" + best +
                     ", Xvfb, software renderer)",
                 ratioText(gameRuns, floorRuns), "<= 1.2x",
                 Best(gameRuns.Wall) <= MaxStartRatio * Best(floorRuns.Wall));
    }
    if (!liveRuns.Wall.empty() && !floorRuns.Wall.empty())
        PrintInfoRow("Start-up to the first frame: the game synthesising its music live, without renditions / the "
                     "floor (" + best + ")",
                     ratioText(liveRuns, floorRuns));
    if (!floorRuns.Wall.empty())
        PrintInfoRow("Start-up to the first frame: the floor program, median by the wall clock",
                     Milliseconds(Median(floorRuns.Wall), 1));

    const std::string of = " (median of " + std::to_string(gameRuns.Unwaited.size()) + ", Xvfb, software renderer)";
    if (gameRuns.Unwaited.empty()) {
        PrintRow("Start-up: process start to first frame", "not measured", "<= 200 ms", false);
        PrintRow("Start-up: own work", "not measured", "<= 30 ms", false);
    } else {
        PrintRow("Start-up: process start to first frame, without waits for the processor" + of,
                 Milliseconds(Median(gameRuns.Unwaited), 1), "<= 200 ms",
                 Median(gameRuns.Unwaited) <= MaxStartNanoseconds);
        PrintInfoRow("Start-up: process start to first frame by the wall clock", Milliseconds(Median(gameRuns.Wall), 1));
        if (!liveRuns.Wall.empty())
            PrintInfoRow("Start-up: process start to first frame by the wall clock, synthesising live",
                         Milliseconds(Median(liveRuns.Wall), 1));
        PrintInfoRow("Start-up: process start to main (loading the program and its libraries)",
                     Milliseconds(Median(gameRuns.Loading), 1));
        if (!floorRuns.Loading.empty())
            PrintInfoRow("Start-up: process start to main of the floor program", Milliseconds(Median(floorRuns.Loading), 1));
        PrintInfoRow("Start-up: creating the display, input, sound and music devices",
                     Milliseconds(Median(gameRuns.Devices), 1));
        PrintRow("Start-up: own work, FormCreate to the end of the first FrameStep, devices excluded",
                 Milliseconds(Median(gameRuns.OwnWork), 1), "<= 30 ms", Median(gameRuns.OwnWork) <= MaxOwnWorkNanoseconds);
        PrintInfoRow("Start-up: own work by the wall clock", Milliseconds(Median(gameRuns.OwnWorkWall), 1));
    }

    // Memory: five seconds on the main menu, its music playing; the same
    // synthesising live; the same without a sound device, which tells what
    // the sound and music hold; and the floor program.
    std::vector<MemoryPart> breakdown;
    const double resident = MeasureMenuMemory(game, folder, report, true, &breakdown);
    const double live = MeasureMenuMemory(game, liveFolder, report, true, nullptr);
    const double silent = MeasureMenuMemory(game, folder, report, false, nullptr);
    const double floorResident = MeasureMenuMemory(floor, folder, report, true, nullptr, true);
    PrintRow("Resident memory after 5 s on the main menu", resident < 0 ? "not measured" : MiB(resident), "<= 24 MiB",
             resident >= 0 && resident <= MaxResidentMiB);
    PrintInfoRow("Resident memory after 5 s on the main menu, synthesising live without renditions",
                 live < 0 ? "not measured" : MiB(live));
    PrintInfoRow("Resident memory of the floor program, 5 s after its first frame",
                 floorResident < 0 ? "not measured" : MiB(floorResident));
    for (const MemoryPart& part : breakdown)
        PrintInfoRow("Resident memory on the main menu: " + part.Name, MiB(part.MiB));
    if (resident >= 0 && silent >= 0)
        PrintInfoRow("Resident memory on the main menu: the sound and music (the difference to a run without a "
                     "sound device: mixer, sounds, music)",
                     MiB(resident - silent));
    return 0;
}
