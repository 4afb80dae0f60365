/*
 * Opens and closes the display, input, sound and music devices, keeping for each a private owning
 * pointer and the global plain pointer set from it. The sound device has to be opened before the
 * music player, whose creation depends on whether sound opened. Closing takes them in reverse.
 */
#include "core/devices.h"

#include <memory>
#include <string>
#include <vector>

#include "base/game_name.h"
#include "core/game_files.h"

Display* DisplayDev = nullptr;
InputDevice* InputDev = nullptr;
SoundDevice* SoundDev = nullptr;
MusicPlayer* Music = nullptr;

namespace {

std::unique_ptr<Display> OwnedDisplay;
std::unique_ptr<InputDevice> OwnedInput;
std::unique_ptr<SoundDevice> OwnedSound;
std::unique_ptr<MusicPlayer> OwnedMusic;

} // namespace

void OpenWindowDevices(bool headless, bool fullScreen)
{
    OwnedDisplay = headless ? Display::OpenHeadless() : Display::OpenWindow(GameTitle().c_str(), fullScreen);
    DisplayDev = OwnedDisplay.get();
    OwnedInput = std::make_unique<InputDevice>();
    InputDev = OwnedInput.get();
}

// Call only after OpenWindowDevices, since DisplayDev is dereferenced here unchecked.
void GiveWindowItsIcons()
{
    std::vector<std::string> icons;
    for (const IconFile& icon : WindowIconFiles)
        icons.emplace_back(icon.Path);
    DisplayDev->SetIcons(icons);
}

void OpenSoundDevice()
{
    OwnedSound = SoundDevice::Open();
    SoundDev = OwnedSound.get();
}

void OpenMusicPlayer()
{
    // The menu piece, the game tracks and the worlds' pieces are all the
    // music there is; the synthesiser holds their instruments only.
    std::vector<std::string> tracks = {MenuMusicPath};
    tracks.insert(tracks.end(), std::begin(GameTrackPaths), std::end(GameTrackPaths));
    tracks.insert(tracks.end(), std::begin(WorldTrackPaths), std::end(WorldTrackPaths));
    // A null device and one that did not open both count as no sound.
    OwnedMusic = MusicPlayer::Create(SoundDev != nullptr && SoundDev->Opened(), tracks);
    Music = OwnedMusic.get();
}

void KeepSoundDeviceAlive()
{
    // The player rejoins the mixer only when ReopenIfLost returns true, so a frame without a
    // reopening leaves the music alone.
    if (SoundDev != nullptr && SoundDev->ReopenIfLost() && Music != nullptr)
        Music->JoinMixer();
}

void CloseWindowDevices()
{
    OwnedDisplay.reset();
    DisplayDev = nullptr;
    OwnedInput.reset();
    InputDev = nullptr;
}

// The music player first: its synthesiser plays through the sound device.
void CloseSoundAndMusic()
{
    // Settles any reopening while the player and the device both still exist.
    if (SoundDev != nullptr)
        SoundDev->SettleReopening();
    OwnedMusic.reset();
    Music = nullptr;
    OwnedSound.reset();
    SoundDev = nullptr;
}
