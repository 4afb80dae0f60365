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
#include "platform/steady_clock.h"

extern char** environ;

namespace {

constexpr int DefaultRuns = 7;
constexpr double MaxStartNanoseconds = 200e6;
constexpr double MaxOwnWorkNanoseconds = 30e6;
constexpr double MaxResidentMiB = 40.0;
constexpr std::size_t ReportLines = 7;

struct Launch {
    pid_t Pid = -1;
    int64_t Spawned = 0;
};

Launch Spawn(const std::string& game, const std::string& folder, const std::string& report)
{
    std::vector<std::string> settings = {
        "CORVANEL_STARTUP_REPORT=" + report, "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
        // The music's synthesiser starts as it would with a sound card.
        "SDL_AUDIODRIVER=dummy", "CORVANEL_NO_MESSAGE_BOX=1"};
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string name = std::string(*variable).substr(0, std::string(*variable).find('=') + 1);
        const bool replaced = std::any_of(settings.begin(), settings.end(),
                                          [&](const std::string& setting) { return setting.rfind(name, 0) == 0; });
        if (!replaced)
            environment.push_back(*variable);
    }
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments = {const_cast<char*>(game.c_str()), nullptr};
    Launch launch;
    launch.Spawned = SteadyNanoseconds();
    if (posix_spawn(&launch.Pid, game.c_str(), &actions, nullptr, arguments.data(), environment.data()) != 0)
        launch.Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return launch;
}

// The report's "name value" lines once all are written; empty if the game
// did not write them within 20 seconds or ended first.
std::map<std::string, long long> WaitForReport(const std::string& path, pid_t pid)
{
    for (int tries = 0; tries < 10000; ++tries) {
        std::ifstream in(path);
        std::map<std::string, long long> values;
        std::string name;
        long long value = 0;
        while (in >> name >> value)
            values[name] = value;
        if (values.size() >= ReportLines)
            return values;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return {};
        usleep(2000);
    }
    return {};
}

void Stop(pid_t pid)
{
    // SDL turns the terminate signal into a quit request: the game leaves
    // through its own quit path.
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 500; ++tries) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double ResidentMiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
}

bool PressSpace()
{
    pid_t pid = -1;
    const char* arguments[] = {"xdotool", "key", "space", nullptr};
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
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
        const Launch launch = Spawn(game, folder, report);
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
    const Launch launch = Spawn(game, folder, report);
    double resident = -1.0;
    if (launch.Pid >= 0) {
        if (!WaitForReport(report, launch.Pid).empty() && PressSpace()) {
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
