#pragma once

#include <cstdint>

#include "core/game_files.h"
#include "platform/sound.h"
#include "platform/sprite_sheet.h"

// Every picture and sound the game loads at start-up, kept for the whole
// run; their files are listed in core/game_files.h.
struct AssetCatalogue {
    SpriteSheet Intro;
    SpriteSheet MenuItems;
    SpriteSheet OptionItems;
    SpriteSheet Cursor;
    SpriteSheet MenuBackground;
    SpriteSheet StatsBackground;
    SpriteSheet OtherGames;
    SpriteSheet Side;
    SpriteSheet Top;
    SpriteSheet Font;
    SpriteSheet SnakeSprites;
    SpriteSheet Items;

    Sample Splash;       // first frame of a transition
    Sample MenuSelect;   // the selection changes
    Sample MenuEnter;    // an entry or a switch is clicked
    Sample CollectGood;
    Sample CollectBad;
    Sample Boom;         // the snake dies

    SpriteSheet& Sheet(GamePicture picture);
    Sample& SampleOf(GameSound sound);
};

extern AssetCatalogue Assets;

// The transparent colour of the keyed sheets: black, which is 0 in every
// 16-bit format the display can have.
inline constexpr uint16_t ColourKey = 0;

// Loads the pictures, in the catalogue's order, keying those marked keyed;
// or, when StartLoadingPictures has begun that already, waits for it.
void LoadPictures();
// Begins loading the pictures on a thread of their own, for LoadPictures
// to take in: reading and converting them takes as long again as opening
// the window, which they do not need (the sheets are RGB565, keyed black,
// whatever the display).
void StartLoadingPictures();
// Every sheet and sample empty and the colour key black, as the program
// starts: a start-up again in the same process loads them anew.
void ForgetAssets();
// Loads the six sounds, in the catalogue's order, one voice each.
void LoadSounds();

// Plays a sound effect if the sound switch is on.
void PlaySound(Sample& sample);
