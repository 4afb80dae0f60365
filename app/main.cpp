// Corvanel: a full-screen arcade snake game.
#include <cstdio>

#include "app/corvanel.h"
#include "app/startup_report.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/display_loss.h"
#include "scores/score_file.h"

int main()
{
    StartupReport::MainEntered();
    Application.Title = "Corvanel";
    // A display lost in the middle of a save still leaves the new table on disk.
    SetWorkBeforeDisplayLossExit(WaitForScoreSave);
    TForm1 form;
    Form1 = &form;
    try {
        form.FormCreate();
        form.FormPaint();
        form.FinishSaving();
        form.FormDestroy();
    } catch (const DisplayUnavailable& error) {
        std::fprintf(stderr, "Corvanel needs a graphical display to run: %s.\n", error.what());
        form.FormDestroy();
        ReleaseProgramDevices();
        return 1;
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    Form1 = nullptr;
    ReleaseProgramDevices();
    return 0;
}
