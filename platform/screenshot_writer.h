#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "files/worker_queue.h"
#include "platform/back_buffer.h"

// Keeps pictures of the screen as PNG files. The frame that asks only copies
// the back buffer's pixels; the picture is encoded and written on a thread
// of its own (a WorkerQueue), so that no frame waits for it. Every picture
// gets a new file under the name the game gives it (app/screenshot_names.h):
// it never replaces another file (a name already taken gets -2, -3...).
// A picture that cannot be saved is one line on standard error, begun with
// the program's name; the game goes on.
class ScreenshotWriter {
public:
    // `folder` gives the folder to save into; it is asked on the writer's
    // thread, since finding it may read a file, and created when missing.
    // `program` begins the lines on standard error.
    ScreenshotWriter(std::function<std::string()> folder, std::string program);
    ~ScreenshotWriter() { Wait(); }
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Keeps the frame as `name`.png in the folder.
    void Save(const BackBuffer& frame, std::string name);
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

private:
    struct Picture {
        std::vector<uint16_t> pixels;
        std::string name;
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
