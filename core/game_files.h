#pragma once

#include <iterator>

#include "core/constants.h"

// Every file of the game data, named once: the game loads these, the data
// generator (tools/game_data) draws and writes every one of them, and the
// tests check them. Paths are relative to the folder the game runs in. No
// SDL here: the generator, which has none, reads this list too.

struct PictureFile {
    const char* Path;
    bool Keyed; // black is transparent: the sprites, the font and the frames drawn over others
};

// The pictures start-up loads, in the order it loads them.
enum class GamePicture {
    Intro,
    MenuItems,
    OptionItems,
    Cursor,
    MenuBackground,
    StatsBackground,
    OtherGames,
    Side,
    Top,
    Font,
    SnakeSprites,
    Items,
};
inline constexpr int GamePictureCount = 12;

// In the order of GamePicture.
inline constexpr PictureFile PictureFiles[] = {
    {"images/intro.bmp", true},     // Intro
    {"images/menu.bmp", true},      // MenuItems
    {"images/options.bmp", true},   // OptionItems
    {"images/cursor.bmp", true},    // Cursor
    {"images/fon-menu.bmp", false}, // MenuBackground
    {"images/statsfon.bmp", false}, // StatsBackground
    {"images/other.bmp", false},    // OtherGames
    {"images/side.bmp", true},      // Side
    {"images/top.bmp", true},       // Top
    {"images/font.bmp", true},      // Font
    {"images/snake.bmp", true},     // SnakeSprites
    {"images/item.bmp", true},      // Items
};
static_assert(std::size(PictureFiles) == GamePictureCount);

constexpr const PictureFile& FileOf(GamePicture picture)
{
    return PictureFiles[static_cast<int>(picture)];
}

// The characters of the bitmap font in images/font.bmp, one 20 x 30 cell
// each, in the order of the sheet.
inline constexpr const char* FontAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:-.,%$! ";

// The background of each world, read when its world is first played. They
// are plain pictures under another name, at half the screen's size.
inline constexpr int WorldCount = 5;
inline constexpr PictureFile WorldBackgroundFiles[] = {
    {"images/fon/1.dat", false},
    {"images/fon/2.dat", false},
    {"images/fon/3.dat", false},
    {"images/fon/4.dat", false},
    {"images/fon/5.dat", false},
};
static_assert(std::size(WorldBackgroundFiles) == WorldCount);

// The sound effects start-up loads, in the order it loads them; each gets
// the mixer channel of its place in the list.
enum class GameSound {
    Splash,
    MenuSelect,
    MenuEnter,
    CollectGood,
    CollectBad,
    Boom,
};
inline constexpr int GameSoundCount = 6;

// In the order of GameSound.
inline constexpr const char* SoundFiles[] = {
    "sounds/splash.wav",       // Splash
    "sounds/menu-select.wav",  // MenuSelect
    "sounds/menu-enter.wav",   // MenuEnter
    "sounds/collect-good.wav", // CollectGood
    "sounds/collect-bad.wav",  // CollectBad
    "sounds/boom.wav",         // Boom
};
static_assert(std::size(SoundFiles) == GameSoundCount);

// The music: the menu piece, and the game tracks a new game and the music
// cycle choose from.
inline constexpr const char* MenuMusicPath = "music/menu.mid";
inline constexpr const char* GameTrackPaths[] = {"music/1.mid", "music/2.mid"};
static_assert(std::size(GameTrackPaths) == MusicTracks);
// The campaign's own music: each world a piece of its own, about a minute,
// shorter than the game tracks and played over again while the world
// lasts, every WorldPieceFrames frames (75 seconds: each piece and the ring
// of its last notes end within that time).
inline constexpr const char* WorldTrackPaths[] = {"music/flora.mid", "music/water.mid", "music/metal.mid",
                                                  "music/stone.mid", "music/fire.mid"};
static_assert(std::size(WorldTrackPaths) == WorldCount);
inline constexpr int WorldPieceFrames = 4500;

// The window's icon, the snake of the desktop's menu entry, drawn at every
// size a desktop may show it (title bar, task bar, window switcher) so that
// none is shrunk or blown up from another. Not needed to play: a missing one
// is left out.
struct IconFile {
    const char* Path;
    int Size; // width and height, in pixels
};
inline constexpr IconFile WindowIconFiles[] = {
    {"images/icon-16.png", 16}, {"images/icon-32.png", 32},   {"images/icon-48.png", 48},
    {"images/icon-64.png", 64}, {"images/icon-128.png", 128}, {"images/icon-256.png", 256},
};

// The texts: the help screen's lines and the high-score table.
inline constexpr const char* HelpFilePath = "data/help.dat";
inline constexpr const char* ScoreFilePath = "data/scores.sco";
// The campaign's own table, in the same form, beside the other.
inline constexpr const char* CampaignScoreFilePath = "data/campaign.sco";
