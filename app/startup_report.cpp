/*
 * Collects clock and run-queue readings in one shared Report and writes them out at the end of the
 * first frame step. Each call asks Wanted() first, which turns false once the report is written,
 * so later frames cost only that check. DevicesStarting must come before its DevicesCreated, which
 * subtracts the readings the former left.
 */
#include "app/startup_report.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/run_queue.h"
#include "platform/steady_clock.h"

namespace {

struct Moments {
    bool Checked = false;
    bool Wanted = false;
    bool Written = false;
    int64_t MainEntered = 0;
    int64_t FormCreateStarted = 0;
    int64_t DevicesStarting = 0;
    int64_t DevicesNanoseconds = 0;
    int64_t WaitedAtFormCreate = 0;
    int64_t WaitedAtDevicesStarting = 0;
    int64_t DevicesWaited = 0;
};

Moments Report;

bool Wanted()
{
    // The environment is looked up once and the answer kept, as this runs after each frame step;
    // Forget clears Checked, so the next call looks again.
    if (!Report.Checked) {
        Report.Checked = true;
        Report.Wanted = std::getenv("CORVANEL_STARTUP_REPORT") != nullptr;
    }
    return Report.Wanted && !Report.Written;
}

} // namespace

namespace StartupReport {

void MainEntered()
{
    if (Wanted())
        Report.MainEntered = SteadyNanoseconds();
}

void FormCreateStarted()
{
    if (!Wanted())
        return;
    Report.WaitedAtFormCreate = RunQueueNanoseconds();
    Report.FormCreateStarted = SteadyNanoseconds();
}

void DevicesStarting()
{
    if (!Wanted())
        return;
    Report.WaitedAtDevicesStarting = RunQueueNanoseconds();
    Report.DevicesStarting = SteadyNanoseconds();
}

void DevicesCreated()
{
    if (!Wanted())
        return;
    // The clock is read first here and last in DevicesStarting, so the run-queue readings stay
    // outside the measured time. Pairs add up: 3 ms and then 2 ms give 5 ms.
    Report.DevicesNanoseconds += SteadyNanoseconds() - Report.DevicesStarting;
    Report.DevicesWaited += RunQueueNanoseconds() - Report.WaitedAtDevicesStarting;
}

void FrameStepEnded()
{
    if (!Wanted())
        return;
    const int64_t ended = SteadyNanoseconds();
    const int64_t waited = RunQueueNanoseconds();
    // Set before the file is opened, so a path that cannot be opened is tried once and not again
    // after each frame.
    Report.Written = true;
    FILE* file = std::fopen(std::getenv("CORVANEL_STARTUP_REPORT"), "w");
    if (file == nullptr)
        return;
    const struct {
        const char* Name;
        int64_t Value;
    } lines[] = {
        {"main_entered", Report.MainEntered},
        {"form_create_started", Report.FormCreateStarted},
        {"devices_ns", Report.DevicesNanoseconds},
        {"first_frame_ended", ended},
        {"waited_at_form_create", Report.WaitedAtFormCreate},
        {"devices_waited_ns", Report.DevicesWaited},
        {"waited_at_first_frame", waited},
    };
    for (const auto& line : lines)
        std::fprintf(file, "%s %lld\n", line.Name, static_cast<long long>(line.Value));
    std::fclose(file);
}

void Forget()
{
    Report = {};
}

} // namespace StartupReport
