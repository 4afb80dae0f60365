#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "files/worker_queue.h"
#include "platform/back_buffer.h"

// Keeps pictures of the screen as PNG files. The frame that asks only copies
// the back buffer's pixels; the picture is encoded and written on a thread
// of its own (a WorkerQueue), so that no frame waits for it. Every picture gets a new file,
// named by the program and the local time it was taken, to the millisecond
// (corvanel-2026-12-15-10-31-07-250.png for "corvanel"), so that a listing
// sorted by name shows the pictures in the order they were taken; it never
// replaces another file (a name already taken gets -2, -3...).
// A picture that cannot be saved is one line on standard error, begun with
// the program's name; the game goes on.
class ScreenshotWriter {
public:
    // `folder` gives the folder to save into; it is asked on the writer's
    // thread, since finding it may read a file, and created when missing.
    // `program` begins the pictures' names and the lines on standard error.
    ScreenshotWriter(std::function<std::string()> folder, std::string program);
    ~ScreenshotWriter() { Wait(); }
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    using Moment = std::chrono::system_clock::time_point;
    void Save(const BackBuffer& frame, Moment when);
    // Waits until every picture asked for is written (or has failed).
    void Wait();

    // The path of the last picture written, for the tests.
    std::string LastSaved();

    // How many pictures were written, and how many failed or were dropped,
    // since the last call: for the notice that tells the player.
    struct Outcomes {
        int Saved = 0;
        int Failed = 0;
    };
    Outcomes TakeOutcomes();

    // The PNG file of a frame: its exact RGB565 colours, each channel
    // widened to eight bits by repeating its high bits.
    static std::string EncodePng(const std::vector<uint16_t>& pixels);
    // "corvanel-2026-12-15-10-31-07-250" for the program "corvanel" and the
    // local time `when`: every field of fixed width, so that names sort as
    // their times do.
    static std::string NameFor(const std::string& program, Moment when);

private:
    struct Picture {
        std::vector<uint16_t> pixels;
        Moment when;
    };
    void WriteOne(const Picture& picture);
    bool WriteFile(const Picture& picture);

    void Complain(const std::string& what) const;

    std::function<std::string()> folder_;
    std::string program_;
    std::mutex mutex_; // guards what was written, below
    std::string lastSaved_;
    Outcomes outcomes_;
    // Last, so that it finishes the pictures before the rest goes.
    WorkerQueue queue_;
};
