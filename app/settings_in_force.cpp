/*
 * Copies the kept settings into the objects that own them, and collects them again. Full screen
 * goes in through the form but is read back from DisplayDev, so SettingsInForce needs the display
 * device to exist, while PutSettingsInForce does not touch it.
 */
#include "app/settings_in_force.h"

#include "app/corvanel.h"
#include "core/devices.h"
#include "core/switches.h"
#include "game/campaign.h"
#include "platform/display.h"

void PutSettingsInForce(const KeptSettings& settings, TForm1& form)
{
    Switches.MusicOn = settings.MusicOn;
    Switches.SoundOn = settings.SoundOn;
    form.FullScreen = settings.FullScreen;
    Campaign.Unlocked = settings.CampaignUnlocked;
    Campaign.Chosen = settings.CampaignChosen;
    Campaign.WorldReached = settings.CampaignWorld;
}

KeptSettings SettingsInForce()
{
    return {
        .MusicOn = Switches.MusicOn,
        .SoundOn = Switches.SoundOn,
        .FullScreen = DisplayDev->FullScreen(),
        .CampaignUnlocked = Campaign.Unlocked,
        .CampaignChosen = Campaign.Chosen,
        .CampaignWorld = Campaign.WorldReached,
    };
}
