// Corvanel: a full-screen arcade snake game.
#include <string>

#include "app/command_line.h"
#include "app/corvanel.h"
#include "app/data_folder.h"
#include "app/product.h"
#include "app/settings_in_force.h"
#include "app/startup_report.h"
#include "base/game_name.h"
#include "core/game_files.h"
#include "core/settings_file.h"
#include "game/campaign.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/display_loss.h"
#include "platform/player_folder.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"

int main(int argc, char** argv)
{
    StartupReport::MainEntered();
    NameTheGame(ProductName, ProgramName);
    CommandLine options;
    if (const std::optional<int> status = ReadCommandLine(argc, argv, options))
        return CloseOutput(stdout, stderr, *status);
    if (options.DataFolder) {
        if (!UseDataFolder(*options.DataFolder))
            return 1;
    } else {
        // Where the system keeps the player's own files apart from the game's
        // (Windows: %APPDATA%\Corvanel), the high-score table is kept there.
        EnterPlayerFolder({ScoreFilePath});
        UseScoreFile(PlayerFilePath(ScoreFilePath));
    }

    // The player's settings from the last run; full screen or a window asked
    // for on the command line holds for this run only.
    const KeptSettings saved = LoadKeptSettings();
    KeptSettings inForce = saved;
    if (options.FullScreen)
        inForce.FullScreen = *options.FullScreen;
    // --campaign chooses the campaign for this run only, like --window.
    if (options.Campaign)
        inForce.CampaignChosen = true;
    TForm1 form;
    PutSettingsInForce(inForce, form);
    if (options.Campaign)
        PlayCampaignThisRun(options.CampaignLevel);
    SettingsKeeper settings(SettingsFilePath(), saved, inForce);

    // A display lost in the middle of a save still leaves the new table on
    // disk, or its records kept beside it.
    SetWorkBeforeDisplayLossExit([] {
        try {
            FinishScoreSaves(QuitSaveWait);
        } catch (const std::exception&) {
            // Said on standard error already; the display is gone.
        }
    });
    form.Settings = &settings;
    Form1 = &form;
    try {
        form.FormCreate();
        // The frames, then the saves finished and the window closed: in a
        // browser page after the last frame the browser runs, long after
        // this function stopped where it stands.
        form.FormPaint([&form] {
            form.FinishSaving();
            form.FormDestroy();
            Form1 = nullptr;
            ReleaseProgramDevices();
        });
        return 0;
    } catch (const DisplayUnavailable& error) {
        Application.ShowStartFailure(std::string("corvanel: ") + error.what());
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
