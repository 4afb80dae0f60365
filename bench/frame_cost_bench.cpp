// corvanel-frame-bench: the CPU time of one FrameStep on each screen of the
// game, set against the least any frame can cost: clearing the 800 x 600
// back buffer and copying one full-screen opaque picture over it. Both are
// measured in the same run, their repetitions interleaved at random, so
// that a machine busy with other work slows them alike; the ratio of the
// medians is the figure, and a screen passes at three times the baseline.
//
// The real game runs headless and unpaced on the generated data; nothing is
// hashed or shown at the flip.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/screen_flow.h"
#include "bench/bench_rows.h"
#include "bench/bench_screens.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "platform/back_buffer.h"
#include "platform/sprite_sheet.h"
#include "tools/headless/headless_game.h"

namespace {

constexpr double MaxFrameCostRatio = 3.0;
constexpr int FramesPerRepetition = 1500;
constexpr int Repetitions = 9;
constexpr const char* BaselineName = "baseline: clear + full-screen copy";

void Baseline(benchmark::State& state)
{
    BackBuffer back;
    SpriteSheet picture;
    if (!picture.LoadPicture(BenchRunFolder() + "/" + FileOf(GamePicture::MenuBackground).Path) || picture.Width() != 800 ||
        picture.Height() != 600) {
        state.SkipWithError("images/fon-menu.bmp is not an 800 x 600 picture");
        return;
    }
    for (auto _ : state) {
        back.Fill(0);
        back.Copy(picture, 0, 0, Rect{0, 0, 800, 600});
        benchmark::ClobberMemory();
    }
}

void FrameCost(benchmark::State& state, const BenchScreen* screen)
{
    HeadlessGame game(BenchRunFolder());
    try {
        screen->Enter(game);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    // The flip of a headless display only hands the frame to this hook (the
    // driver hashes it there); a window would upload it instead.
    DisplayDev->OnPresent = nullptr;
    long frame = 0;
    for (auto _ : state) {
        screen->Hold(frame++);
        FrameStep();
    }
}

// Keeps the CPU time of every repetition, by benchmark, and shows the usual
// console table on standard error.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred)
                errors_[run.run_name.function_name] = run.error_message;
            else
                times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median CPU time per frame in nanoseconds; negative if nothing ran.
    double Median(const std::string& name) const
    {
        auto found = times_.find(name);
        if (found == times_.end() || found->second.empty())
            return -1.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    }

    std::string Error(const std::string& name) const
    {
        auto found = errors_.find(name);
        return found == errors_.end() ? std::string("not run") : found->second;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::string> errors_;
};

bool HasFlag(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    benchmark::RegisterBenchmark(BaselineName, Baseline)
        ->Iterations(FramesPerRepetition)
        ->Repetitions(Repetitions)
        ->Unit(benchmark::kMicrosecond);
    for (int i = 0; i < BenchScreenCount; ++i)
        benchmark::RegisterBenchmark(BenchScreens[i].Name, FrameCost, &BenchScreens[i])
            ->Iterations(FramesPerRepetition)
            ->Repetitions(Repetitions)
            ->Unit(benchmark::kMicrosecond);

    MedianKeeper keeper;
    keeper.SetOutputStream(&std::cerr);
    keeper.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();

    const double baseline = keeper.Median(BaselineName) * 1000.0; // microseconds to nanoseconds
    if (baseline <= 0) {
        PrintRow("Frame cost baseline", "not measured: " + keeper.Error(BaselineName), "-", false);
        return 1;
    }
    PrintInfoRow("Frame cost baseline: clear + full-screen copy (median CPU)", Milliseconds(baseline, 3));
    bool allMet = true;
    for (int i = 0; i < BenchScreenCount; ++i) {
        const double median = keeper.Median(BenchScreens[i].Name) * 1000.0;
        const std::string figure = std::string("Frame cost: ") + BenchScreens[i].Name;
        if (median <= 0) {
            PrintRow(figure, "not measured: " + keeper.Error(BenchScreens[i].Name), "<= 3.00x baseline", false);
            allMet = false;
            continue;
        }
        const double ratio = median / baseline;
        const bool met = ratio <= MaxFrameCostRatio;
        allMet = allMet && met;
        PrintRow(figure, Times(ratio) + " (" + Milliseconds(median, 3) + ")", "<= 3.00x baseline", met);
    }
    return allMet ? 0 : 1;
}
