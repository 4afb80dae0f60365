// corvanel-playthrough-bench: a whole play-through of the real game, headless and
// unpaced, with the real audio stack (SDL's dummy audio output, the mixer,
// the synthesiser and its soundfont): the intro, the main menu with its
// music, a new game with its track, the first level cleared along the route
// of the replay tests and its transition, items of the second level, every
// snake lost, the game-over message, the high-score table with a record
// named and saved, and the menu again with its music. Every frame is timed.
//
// A frame's time is its wall-clock time less the time the thread stood in
// the run queue while other programs had the processor (the kernel's
// schedstat): waiting on a lock, a file or the disk counts, a busy machine
// does not. The slowest frame must stay under a quarter of a 60 Hz frame.
//
// The frames that begin on the play screen are also checked for heap
// allocations and files opened on the game's thread: there must be none.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_rows.h"
#include "bench/bench_screens.h"
#include "bench/counting_hooks.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "platform/key_codes.h"
#include "platform/steady_clock.h"
#include "scores/high_score_screen.h"
#include "tools/headless/headless_game.h"
#include "tools/headless/input_script.h"

namespace {

constexpr double MaxFrameNanoseconds = 4e6; // a quarter of 1/60 s
constexpr int PlaythroughFrames = 5000;
constexpr int IntroFrames = 60;
constexpr int MenuFrames = 240;

// The route through the first level and into the second, as the replay
// tests play it; its frames count from the frame of the click on "new game".
const char* const RouteScript = CORVANEL_SOURCE_DIR "/tests/replays/scripts/record_saved.script";

// Nanoseconds this thread has waited in the run queue so far.
class RunQueueClock {
public:
    RunQueueClock() : fd_(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~RunQueueClock()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool Works() const { return fd_ >= 0; }
    int64_t Waited() const
    {
        char text[128];
        const ssize_t length = fd_ >= 0 ? pread(fd_, text, sizeof text - 1, 0) : -1;
        if (length <= 0)
            return 0;
        text[length] = 0;
        long long running = 0, waiting = 0;
        return std::sscanf(text, "%lld %lld", &running, &waiting) == 2 ? waiting : 0;
    }

private:
    int fd_;
};

const char* ScreenName()
{
    if (ScreenFlags.IntroScreen)
        return "intro";
    if (ScreenFlags.TransitionScreen)
        return "transition";
    if (ScreenFlags.PlayScreen)
        return "play";
    if (ScreenFlags.HighScoreScreen)
        return "high scores";
    if (ScreenFlags.MainMenu)
        return "main menu";
    return "other screen";
}

struct FrameRecord {
    int Number = 0;
    const char* Screen = "";
    bool BeganInPlay = false;
    double Wall = 0;    // nanoseconds
    double Waited = 0;  // of which in the run queue
    ResourceCounts Used;
    double Time() const { return Wall - Waited; }
};

// The input of the play-through, decided frame by frame from what the game shows.
class PlaythroughPlayer {
public:
    explicit PlaythroughPlayer(HeadlessGame& game) : game_(game)
    {
        std::ifstream in(RouteScript);
        const InputScript script = ParseInputScript(in);
        // The route's input after its click on "new game", up to the Escape
        // that would leave the game: this play-through loses its snakes instead.
        bool clicked = false;
        for (const ScriptCommand& command : script.commands) {
            if (command.verb == "click" && !clicked) {
                clicked = true;
                routeStart_ = command.frame;
                continue;
            }
            if (!clicked || command.verb == "shot" || command.verb == "end")
                continue;
            if (command.verb == "tap" && command.args[0] == "escape")
                break;
            route_.push_back(command);
        }
    }

    void BeforeFrame(int frame)
    {
        if (frame == IntroFrames) {
            game_.Press(KeySpace);
        } else if (frame == IntroFrames + 1) {
            game_.Release(KeySpace);
        } else if (frame > IntroFrames && frame < IntroFrames + MenuFrames) {
            // The pointer wanders over the entries: the selection sound plays.
            if (frame % 20 == 0)
                game_.MoveMouse(400, 90 + 70 * ((frame / 20) % 7));
        } else if (frame == IntroFrames + MenuFrames) {
            game_.Click(400, 90);
            gameStart_ = frame;
        } else if (gameStart_ >= 0) {
            Play(frame);
        }
    }

    int SaveFrame() const { return saveFrame_; }

private:
    void Play(int frame)
    {
        while (next_ < route_.size() && route_[next_].frame - routeStart_ + gameStart_ == frame)
            ApplyScriptInput(game_, route_[next_++]);
        const bool routeDone = next_ >= route_.size();
        if (ScreenFlags.PlayScreen && !ScreenFlags.TransitionScreen && routeDone && !Snake.Started &&
            frame - lastKey_ > 5) {
            // Every new snake goes straight for the left wall.
            game_.Tap(KeyArrowLeft);
            lastKey_ = frame;
        }
        if (ScreenFlags.HighScoreScreen && !ScreenFlags.TransitionScreen) {
            if (NameEntry.NameEntryActive && !typed_) {
                game_.Type("xbench");
                typed_ = true;
                lastKey_ = frame + 6;
            } else if (NameEntry.NameEntryActive && frame > lastKey_ + 2) {
                game_.Tap(KeyEnter);
                saveFrame_ = frame;
                lastKey_ = frame;
            } else if (!NameEntry.NameEntryActive && frame - lastKey_ > 10) {
                game_.Tap(KeyEscape);
                lastKey_ = frame;
            }
        }
    }

    HeadlessGame& game_;
    std::vector<ScriptCommand> route_;
    size_t next_ = 0;
    int routeStart_ = 0;
    int gameStart_ = -1;
    int lastKey_ = 0;
    bool typed_ = false;
    int saveFrame_ = -1;
};

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

std::string FrameText(const FrameRecord& frame)
{
    return Milliseconds(frame.Time(), 2) + " (frame " + std::to_string(frame.Number) + ", " + frame.Screen + ")";
}

} // namespace

int main()
{
    CountThisThread();
    RunQueueClock runQueue;
    if (!runQueue.Works())
        std::fprintf(stderr, "corvanel-playthrough-bench: no schedstat; frame times include waits for the processor\n");

    std::vector<FrameRecord> frames;
    frames.reserve(PlaythroughFrames + 1000);
    HeadlessGame::Options options;
    options.withAudio = true;
    // The record's save goes on on its own thread; the driver need not wait.
    options.waitForSaves = false;
    bool reachedMenuAgain = false;
    int saveFrame = -1;
    {
        HeadlessGame game(BenchRunFolder(), options);
        DisplayDev->OnPresent = nullptr;
        PlaythroughPlayer player(game);
        bool playedAGame = false;
        for (int frame = 0; game.Running(); ++frame) {
            if (frame >= PlaythroughFrames && (reachedMenuAgain || frame >= 2 * PlaythroughFrames))
                break;
            player.BeforeFrame(frame);
            FrameRecord record;
            record.Number = frame;
            record.Screen = ScreenName();
            record.BeganInPlay = ScreenFlags.PlayScreen && !ScreenFlags.TransitionScreen;
            const int64_t waitedBefore = runQueue.Waited();
            const ResourceCounts before = CountsSoFar();
            const int64_t start = SteadyNanoseconds();
            game.Frame();
            const int64_t end = SteadyNanoseconds();
            const ResourceCounts after = CountsSoFar();
            const int64_t waitedAfter = runQueue.Waited();
            record.Wall = static_cast<double>(end - start);
            record.Waited = static_cast<double>(std::max<int64_t>(0, waitedAfter - waitedBefore));
            record.Used = {after.Allocations - before.Allocations, after.FileOpens - before.FileOpens};
            frames.push_back(record);
            playedAGame = playedAGame || ScreenFlags.PlayScreen;
            reachedMenuAgain = reachedMenuAgain || (playedAGame && ScreenFlags.MainMenu);
        }
        saveFrame = player.SaveFrame();

        // Starting a track while the game runs: the file, the synthesiser's
        // lock (its audio thread renders under it) and a new MIDI player.
        if (Music != nullptr) {
            Music->WaitForSoundfont();
            std::vector<double> starts;
            for (int i = 0; i < 30; ++i) {
                const int64_t start = SteadyNanoseconds();
                Music->Start(i % 2 ? GameTrackPaths[0] : MenuMusicPath);
                starts.push_back(static_cast<double>(SteadyNanoseconds() - start));
                usleep(3000);
            }
            PrintInfoRow("Music start, soundfont loaded (median / slowest of 30)",
                         Milliseconds(Percentile(starts, 0.5), 3) + " / " + Milliseconds(Percentile(starts, 1.0), 3));
        }
    }

    std::vector<double> times;
    const FrameRecord* slowest = &frames.front();
    double slowestWall = 0;
    long playFrames = 0, playAllocations = 0, playOpens = 0;
    for (const FrameRecord& frame : frames) {
        times.push_back(frame.Time());
        if (frame.Time() > slowest->Time())
            slowest = &frame;
        slowestWall = std::max(slowestWall, frame.Wall);
        if (frame.BeganInPlay) {
            ++playFrames;
            playAllocations += frame.Used.Allocations;
            playOpens += frame.Used.FileOpens;
        }
    }

    const std::string playthrough = "Play-through (" + std::to_string(frames.size()) + " frames, audio on)";
    PrintInfoRow(playthrough + ": median frame", Milliseconds(Percentile(times, 0.5), 3));
    PrintInfoRow(playthrough + ": 99th percentile frame", Milliseconds(Percentile(times, 0.99), 3));
    // The save of a record is written and flushed on a thread of its own, so
    // its frame is judged like every other.
    PrintRow(playthrough + ": slowest frame", FrameText(*slowest), "< 4.00 ms", slowest->Time() < MaxFrameNanoseconds);
    PrintInfoRow(playthrough + ": slowest frame by the wall clock", Milliseconds(slowestWall, 2));
    for (const FrameRecord& frame : frames)
        if (frame.Number == IntroFrames || frame.Number == IntroFrames + MenuFrames || frame.Number == saveFrame) {
            const char* what = frame.Number == IntroFrames ? "first menu frame (menu music starts)"
                               : frame.Number == saveFrame ? "frame of the score save (handed to the writer thread)"
                                                           : "frame of the new game (track starts)";
            PrintInfoRow(std::string("Play-through: ") + what, Milliseconds(frame.Time(), 3));
        }
    if (!reachedMenuAgain)
        PrintRow("Play-through: back to the menu after a game", "no", "yes", false);

    const std::string inPlay = " in " + std::to_string(playFrames) + " frames of play";
    PrintRow("Heap allocations" + inPlay, std::to_string(playAllocations), "0", playFrames > 1000 && playAllocations == 0);
    PrintRow("Files opened" + inPlay, std::to_string(playOpens), "0", playFrames > 1000 && playOpens == 0);

    // Which frames broke a target, for whoever goes looking.
    for (const FrameRecord& frame : frames)
        if (frame.Time() >= MaxFrameNanoseconds || (frame.BeganInPlay && (frame.Used.Allocations || frame.Used.FileOpens)))
            std::fprintf(stderr, "frame %d (%s): %.3f ms (%.3f ms waiting for the processor), %ld allocations, %ld files opened\n",
                         frame.Number, frame.Screen, frame.Wall / 1e6, frame.Waited / 1e6, frame.Used.Allocations,
                         frame.Used.FileOpens);
    return 0;
}
