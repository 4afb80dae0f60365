#pragma once

#include "platform/sound.h"
#include "platform/sprite_sheet.h"

// Every picture and sound the game loads at start-up, kept for the whole run.
struct AssetCatalogue {
    SpriteSheet Intro;          // images/intro.bmp, keyed
    SpriteSheet MenuItems;      // images/menu.bmp, keyed
    SpriteSheet OptionItems;    // images/options.bmp, keyed
    SpriteSheet Cursor;         // images/cursor.bmp, keyed
    SpriteSheet MenuBackground; // images/fon-menu.bmp
    SpriteSheet StatsBackground;// images/statsfon.bmp
    SpriteSheet OtherGames;     // images/other.bmp
    SpriteSheet Side;           // images/side.bmp, keyed
    SpriteSheet Top;            // images/top.bmp, keyed
    SpriteSheet Font;           // images/font.bmp, keyed
    SpriteSheet SnakeSprites;   // images/snake.bmp, keyed
    SpriteSheet Items;          // images/item.bmp, keyed

    Sample Splash;       // sounds/splash.wav: first frame of a transition
    Sample MenuSelect;   // sounds/menu-select.wav: the selection changes
    Sample MenuEnter;    // sounds/menu-enter.wav: an entry or a switch is clicked
    Sample CollectGood;  // sounds/collect-good.wav
    Sample CollectBad;   // sounds/collect-bad.wav
    Sample Boom;         // sounds/boom.wav: the snake dies
};

extern AssetCatalogue Assets;

// The transparent colour of the keyed sheets: black in the display's format.
extern uint16_t ColourKey;

// Loads the pictures, in the catalogue's order, keying those marked keyed.
void LoadPictures();
// Loads the six sounds, in the catalogue's order, one voice each.
void LoadSounds();

// Plays a sound effect if the sound switch is on.
void PlaySound(Sample& sample);
