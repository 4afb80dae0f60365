// The catalogue of pictures and sounds, loaded once at start-up in this order.
#include "core/assets.h"

#include "core/screen_flags.h"

AssetCatalogue Assets;
uint16_t ColourKey = 0;

namespace {

struct PictureEntry {
    SpriteSheet AssetCatalogue::*sheet;
    const char* path;
    bool keyed;
};

const PictureEntry Pictures[] = {
    {&AssetCatalogue::Intro, "images/intro.bmp", true},
    {&AssetCatalogue::MenuItems, "images/menu.bmp", true},
    {&AssetCatalogue::OptionItems, "images/options.bmp", true},
    {&AssetCatalogue::Cursor, "images/cursor.bmp", true},
    {&AssetCatalogue::MenuBackground, "images/fon-menu.bmp", false},
    {&AssetCatalogue::StatsBackground, "images/statsfon.bmp", false},
    {&AssetCatalogue::OtherGames, "images/other.bmp", false},
    {&AssetCatalogue::Side, "images/side.bmp", true},
    {&AssetCatalogue::Top, "images/top.bmp", true},
    {&AssetCatalogue::Font, "images/font.bmp", true},
    {&AssetCatalogue::SnakeSprites, "images/snake.bmp", true},
    {&AssetCatalogue::Items, "images/item.bmp", true},
};

struct SoundEntry {
    Sample AssetCatalogue::*sample;
    const char* path;
};

const SoundEntry Sounds[] = {
    {&AssetCatalogue::Splash, "sounds/splash.wav"},
    {&AssetCatalogue::MenuSelect, "sounds/menu-select.wav"},
    {&AssetCatalogue::MenuEnter, "sounds/menu-enter.wav"},
    {&AssetCatalogue::CollectGood, "sounds/collect-good.wav"},
    {&AssetCatalogue::CollectBad, "sounds/collect-bad.wav"},
    {&AssetCatalogue::Boom, "sounds/boom.wav"},
};

} // namespace

void LoadPictures()
{
    for (const auto& entry : Pictures) {
        SpriteSheet& sheet = Assets.*entry.sheet;
        sheet.Clear();
        sheet.LoadPicture(entry.path);
        if (entry.keyed)
            sheet.SetColourKey(ColourKey);
    }
}

// Each sound gets a mixer channel of its own, so that it has one voice.
void LoadSounds()
{
    int channel = 0;
    for (const auto& entry : Sounds) {
        Sample& sample = Assets.*entry.sample;
        sample.Clear();
        sample.Load(entry.path, channel++);
    }
}

void PlaySound(Sample& sample)
{
    if (Shell.SoundOn)
        sample.Play();
}
