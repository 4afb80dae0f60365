// The catalogue of pictures and sounds, loaded once at start-up in the order
// of core/game_files.h.
#include "core/assets.h"

#include "base/side_thread.h"
#include "core/switches.h"

AssetCatalogue Assets;

namespace {

// The pictures being loaded ahead, if they are; joined as they are taken in
// (or, after a start that failed before that, as the program ends).
SideThread PictureLoader;

void LoadPictureFiles()
{
    for (int i = 0; i < GamePictureCount; ++i) {
        const PictureFile& file = PictureFiles[i];
        SpriteSheet& sheet = Assets.Sheet(static_cast<GamePicture>(i));
        sheet.Clear();
        sheet.LoadPicture(file.Path);
        if (file.Keyed)
            sheet.SetColourKey(ColourKey);
    }
}

} // namespace

SpriteSheet& AssetCatalogue::Sheet(GamePicture picture)
{
    switch (picture) {
    case GamePicture::Intro: return Intro;
    case GamePicture::MenuItems: return MenuItems;
    case GamePicture::OptionItems: return OptionItems;
    case GamePicture::Cursor: return Cursor;
    case GamePicture::MenuBackground: return MenuBackground;
    case GamePicture::StatsBackground: return StatsBackground;
    case GamePicture::OtherGames: return OtherGames;
    case GamePicture::Side: return Side;
    case GamePicture::Top: return Top;
    case GamePicture::Font: return Font;
    case GamePicture::SnakeSprites: return SnakeSprites;
    case GamePicture::Items: return Items;
    }
    return Intro;
}

Sample& AssetCatalogue::SampleOf(GameSound sound)
{
    switch (sound) {
    case GameSound::Splash: return Splash;
    case GameSound::MenuSelect: return MenuSelect;
    case GameSound::MenuEnter: return MenuEnter;
    case GameSound::CollectGood: return CollectGood;
    case GameSound::CollectBad: return CollectBad;
    case GameSound::Boom: return Boom;
    }
    return Splash;
}

void StartLoadingPictures()
{
    if (!PictureLoader.Joinable())
        PictureLoader.Start([] { LoadPictureFiles(); });
}

void LoadPictures()
{
    if (PictureLoader.Joinable())
        PictureLoader.Join();
    else
        LoadPictureFiles();
}

// Each sound gets a mixer channel of its own, so that it has one voice.
void LoadSounds()
{
    for (int channel = 0; channel < GameSoundCount; ++channel) {
        Sample& sample = Assets.SampleOf(static_cast<GameSound>(channel));
        sample.Clear();
        sample.Load(SoundFiles[channel], channel);
    }
}

void ForgetAssets()
{
    PictureLoader.Join();
    for (int i = 0; i < GamePictureCount; ++i)
        Assets.Sheet(static_cast<GamePicture>(i)).Clear();
    for (int i = 0; i < GameSoundCount; ++i)
        Assets.SampleOf(static_cast<GameSound>(i)).Clear();
}

void PlaySound(Sample& sample)
{
    if (Switches.SoundOn)
        sample.Play();
}
