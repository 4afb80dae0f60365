// corvanel-cpu-probe: how much processor time the real game takes while it
// shows the main menu and while a game is played (music and sounds on), set
// against the floor program (cpu_floor.cpp), which only uploads and presents
// an 800 x 600 frame 60 times a second in the same window with the same
// renderer, with its sound device open. The game is also played in a copy of
// its folder without the renditions of its tracks, where it synthesises its
// music live. All four run in the X display this probe is given
// (tools/bench.sh gives it a virtual one, 800 x 600, with SDL's software
// renderer), one at a time, in rounds of one run each in a random order, so
// that a machine that grows busier or quieter during the run weighs on all
// of them alike. A run's figure is the processor time of the whole process,
// every thread of it, over a few seconds after it has settled; each round
// gives one ratio of the game to the floor, and the verdicts go by the
// median ratio.
//
// One more run on the main menu keeps the moment of every present
// (CORVANEL_PRESENT_LOG) for ten seconds: how evenly frames are spaced.
//
// usage: corvanel-cpu-probe GAME FLOOR RUN_FOLDER LIVE_FOLDER [ROUNDS]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_rows.h"
#include "bench/game_process.h"
#include "platform/steady_clock.h"

namespace {

constexpr int DefaultRounds = 5;
constexpr double MaxMenuRatio = 1.5;
constexpr double MaxPlayRatio = 1.2;
constexpr double MaxSpacingNanoseconds = 1e6;
constexpr double FrameNanoseconds = 1e9 / 60.0;
constexpr unsigned SettleMicroseconds = 1'500'000;
constexpr unsigned MeasureMicroseconds = 5'000'000;
constexpr unsigned SpacingMicroseconds = 10'000'000;

enum class Scene { Floor, Menu, Play, PlayLive };

const char* NameOf(Scene scene)
{
    switch (scene) {
    case Scene::Floor: return "floor";
    case Scene::Menu: return "main menu";
    case Scene::Play: return "play";
    case Scene::PlayLive: return "play, synthesising live";
    }
    return "";
}

struct Programs {
    std::string Game;
    std::string Floor;
    std::string Folder;
    std::string LiveFolder; // without the renditions
    std::string Report;
};

// Starts the program of the scene and brings it there: the floor as it is,
// the game past its intro (Space), and for play a new game from the menu's
// first entry with the snake sent up the open middle of the first level (in
// the folder without renditions for PlayLive).
// Returns the process, or -1.
pid_t StartScene(const Programs& programs, Scene scene, const std::vector<std::string>& extraSettings = {})
{
    if (scene == Scene::Floor)
        return Spawn(programs.Floor, programs.Folder, GameSettings()).Pid;
    std::remove(programs.Report.c_str());
    std::vector<std::string> settings = GameSettings();
    settings.push_back("CORVANEL_STARTUP_REPORT=" + programs.Report);
    settings.insert(settings.end(), extraSettings.begin(), extraSettings.end());
    const Launch launch =
        Spawn(programs.Game, scene == Scene::PlayLive ? programs.LiveFolder : programs.Folder, settings);
    if (launch.Pid < 0)
        return -1;
    bool ready = !WaitForReport(programs.Report, launch.Pid).empty() && Xdotool({"key", "space"});
    if (ready && (scene == Scene::Play || scene == Scene::PlayLive)) {
        usleep(300'000);
        ready = Xdotool({"mousemove", "400", "90", "click", "1"});
        usleep(300'000);
        ready = ready && Xdotool({"key", "Up"});
    }
    if (!ready) {
        Stop(launch.Pid);
        return -1;
    }
    return launch.Pid;
}

// Share of one processor the scene takes once settled; negative when it
// could not be measured.
double MeasureScene(const Programs& programs, Scene scene)
{
    const pid_t pid = StartScene(programs, scene);
    if (pid < 0)
        return -1.0;
    usleep(SettleMicroseconds);
    const int64_t cpuBefore = ProcessCpuNanoseconds(pid);
    const int64_t wallBefore = SteadyNanoseconds();
    usleep(MeasureMicroseconds);
    const int64_t cpuAfter = ProcessCpuNanoseconds(pid);
    const int64_t wallAfter = SteadyNanoseconds();
    const int status = Stop(pid);
    if (cpuBefore < 0 || cpuAfter < 0 || status != 0)
        return -1.0;
    return static_cast<double>(cpuAfter - cpuBefore) / static_cast<double>(wallAfter - wallBefore);
}

std::string Percent(double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}

std::string RatioWithSpread(const std::vector<double>& ratios)
{
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.2fx (rounds %.2f-%.2f)", Median(ratios), *low, *high);
    return text;
}

// |interval - 1/60 s| of every pair of frames in the log between the
// moments `from` and `to` (the moment of a frame is that of its present, or
// of its place when it was the same as the one before and not presented
// again): all of them, and those of the intervals in which the game's thread
// never stood waiting for a processor (more than a tenth of a millisecond)
// while other programs had it. And how many frames were presented.
struct Spacing {
    std::vector<double> All;
    std::vector<double> Undisturbed;
    int Frames = 0;
    int Presented = 0;
};

Spacing SpacingErrors(const std::string& log, int64_t from, int64_t to)
{
    constexpr long long MaxWaitNanoseconds = 100'000;
    std::ifstream in(log);
    Spacing spacing;
    long long lastMoment = -1, lastWaited = 0;
    int presented = 0;
    for (long long moment = 0, waited = 0; in >> moment >> waited >> presented;) {
        if (moment < from || moment > to)
            continue;
        ++spacing.Frames;
        spacing.Presented += presented;
        if (lastMoment >= 0) {
            const double error = std::fabs(static_cast<double>(moment - lastMoment) - FrameNanoseconds);
            spacing.All.push_back(error);
            if (waited - lastWaited <= MaxWaitNanoseconds)
                spacing.Undisturbed.push_back(error);
        }
        lastMoment = moment;
        lastWaited = waited;
    }
    return spacing;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: corvanel-cpu-probe GAME FLOOR RUN_FOLDER LIVE_FOLDER [ROUNDS]\n");
        return 2;
    }
    Programs programs{argv[1], argv[2], argv[3], argv[4], "/tmp/corvanel-cpu-" + std::to_string(getpid()) + ".txt"};
    const int rounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : DefaultRounds;

    std::mt19937 order(static_cast<unsigned>(SteadyNanoseconds()));
    std::vector<double> floor, menu, play, live, menuRatios, playRatios, liveRatios;
    for (int round = 0; round < rounds; ++round) {
        std::vector<Scene> scenes = {Scene::Floor, Scene::Menu, Scene::Play, Scene::PlayLive};
        std::shuffle(scenes.begin(), scenes.end(), order);
        double shares[4] = {-1.0, -1.0, -1.0, -1.0};
        for (Scene scene : scenes) {
            shares[static_cast<int>(scene)] = MeasureScene(programs, scene);
            std::fprintf(stderr, "corvanel-cpu-probe: round %d, %s: %s\n", round + 1, NameOf(scene),
                         Percent(shares[static_cast<int>(scene)]).c_str());
        }
        const double floorShare = shares[0], menuShare = shares[1], playShare = shares[2], liveShare = shares[3];
        if (floorShare <= 0.0)
            continue;
        floor.push_back(floorShare);
        if (menuShare >= 0.0) {
            menu.push_back(menuShare);
            menuRatios.push_back(menuShare / floorShare);
        }
        if (playShare >= 0.0) {
            play.push_back(playShare);
            playRatios.push_back(playShare / floorShare);
        }
        if (liveShare >= 0.0) {
            live.push_back(liveShare);
            liveRatios.push_back(liveShare / floorShare);
        }
    }
    std::remove(programs.Report.c_str());

    const std::string of = " (median of " + std::to_string(floor.size()) + " rounds)";
    PrintInfoRow("CPU: floor program, upload and present 60 frames a second, sound device open" + of,
                 floor.empty() ? "not measured" : Percent(Median(floor)) + " of a core");
    PrintInfoRow("CPU: the game on the main menu, music on", menu.empty() ? "not measured" : Percent(Median(menu)) + " of a core");
    PrintInfoRow("CPU: the game in play, snake moving, music and sounds on",
                 play.empty() ? "not measured" : Percent(Median(play)) + " of a core");
    PrintInfoRow("CPU: the game in play, synthesising its music live without renditions",
                 live.empty() ? "not measured" : Percent(Median(live)) + " of a core");
    PrintRow("CPU: main menu / floor, same run", menuRatios.empty() ? "not measured" : RatioWithSpread(menuRatios),
             "<= 1.5x", !menuRatios.empty() && Median(menuRatios) <= MaxMenuRatio);
    PrintRow("CPU: play / floor, same run", playRatios.empty() ? "not measured" : RatioWithSpread(playRatios),
             "<= 1.2x", !playRatios.empty() && Median(playRatios) <= MaxPlayRatio);
    PrintInfoRow("CPU: play synthesising live without renditions / floor, same run",
                 liveRatios.empty() ? "not measured" : RatioWithSpread(liveRatios));

    // Frame spacing: ten seconds on the main menu.
    const std::string log = "/tmp/corvanel-presents-" + std::to_string(getpid()) + ".txt";
    std::remove(log.c_str());
    const pid_t pid = StartScene(programs, Scene::Menu, {"CORVANEL_PRESENT_LOG=" + log});
    Spacing spacing;
    if (pid >= 0) {
        usleep(SettleMicroseconds);
        const int64_t from = SteadyNanoseconds();
        usleep(SpacingMicroseconds);
        const int64_t to = SteadyNanoseconds();
        Stop(pid);
        spacing = SpacingErrors(log, from, to);
    }
    std::remove(log.c_str());
    const std::string figure = "Frame spacing: p99 of |present interval - 16.67 ms| over 10 s on the main menu";
    if (spacing.All.size() < 60) {
        PrintRow(figure, "not measured", "<= 1 ms", false);
        return 0;
    }
    // The verdict goes by the intervals a busy machine left alone; on an
    // idle machine that is every one of them.
    const bool enough = spacing.Undisturbed.size() >= spacing.All.size() / 4;
    const double p99 = enough ? Percentile(spacing.Undisturbed, 0.99) : -1.0;
    PrintRow(figure + ", intervals without a wait for the processor (" + std::to_string(spacing.Undisturbed.size()) +
                 " of " + std::to_string(spacing.All.size()) + ")",
             enough ? Milliseconds(p99, 2) : "too few to tell", "<= 1 ms", enough && p99 <= MaxSpacingNanoseconds);
    PrintInfoRow(figure + ", every interval", Milliseconds(Percentile(spacing.All, 0.99), 2));
    PrintInfoRow("Frame spacing: median and largest |present interval - 16.67 ms|, every interval",
                 Milliseconds(Median(spacing.All), 3) + ", " +
                     Milliseconds(*std::max_element(spacing.All.begin(), spacing.All.end()), 2));
    PrintInfoRow("Frames presented on the main menu (the others were the same as the one on the screen)",
                 std::to_string(spacing.Presented) + " of " + std::to_string(spacing.Frames));
    return 0;
}
