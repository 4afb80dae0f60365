#include "app/startup_report.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
};

Moments Report;

bool Wanted()
{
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
    if (Wanted())
        Report.FormCreateStarted = SteadyNanoseconds();
}

void DevicesStarting()
{
    if (Wanted())
        Report.DevicesStarting = SteadyNanoseconds();
}

void DevicesCreated()
{
    if (Wanted())
        Report.DevicesNanoseconds += SteadyNanoseconds() - Report.DevicesStarting;
}

void FrameStepEnded()
{
    if (!Wanted())
        return;
    const int64_t ended = SteadyNanoseconds();
    Report.Written = true;
    FILE* file = std::fopen(std::getenv("CORVANEL_STARTUP_REPORT"), "w");
    if (file == nullptr)
        return;
    std::fprintf(file, "main_entered %lld\nform_create_started %lld\ndevices_ns %lld\nfirst_frame_ended %lld\n",
                 static_cast<long long>(Report.MainEntered), static_cast<long long>(Report.FormCreateStarted),
                 static_cast<long long>(Report.DevicesNanoseconds), static_cast<long long>(ended));
    std::fclose(file);
}

} // namespace StartupReport
