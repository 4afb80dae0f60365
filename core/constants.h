#pragma once

// The game's built-in constants, fixed when the program is built: sizes,
// counts and timings. What the player may change between runs (the music
// and sound switches, full screen or a window, the campaign) is kept in the
// settings file instead (core/settings_file.h).

inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;
inline constexpr int DisplayDepth = 16;          // bits per pixel of the back buffer

inline constexpr int GridCellSize = 20;          // a playfield cell, a tile, a snake sprite
inline constexpr int GridColumns = 30;
inline constexpr int GridRows = 30;
inline constexpr int SnakeCellSize = 20;         // spacing of segments and of the life icons
inline constexpr int SnakeStep = 1;              // pixels a segment moves per frame
inline constexpr int SnakeCapacity = 900;
inline constexpr int PlayfieldOriginX = 0;
inline constexpr int PlayfieldOriginY = 0;

inline constexpr int LastLevel = 3;             // the three-level game ends here; the campaign has its own count
inline constexpr int NewGameLives = 3;           // a game gives four snakes: one in play, three lives
inline constexpr int TransitionFrames = 200;
inline constexpr int MouseLatchFrames = 20;
inline constexpr int MusicFrames = 11000;
inline constexpr int MusicTracks = 2;

inline constexpr int CursorSize = 30;
inline constexpr int MenuItemWidth = 240;
inline constexpr int MenuItemHeight = 60;
inline constexpr int OptionItemWidth = 250;
inline constexpr int OptionItemHeight = 60;
inline constexpr int ThumbnailWidth = 100;
inline constexpr int ThumbnailHeight = 75;

inline constexpr int GlyphWidth = 20;
inline constexpr int GlyphHeight = 30;
inline constexpr int LargeCellWidth = 14;
inline constexpr int LargeCellHeight = 21;
inline constexpr int SmallCellWidth = 10;
inline constexpr int SmallCellHeight = 15;
inline constexpr int TextMargin = 1;

inline constexpr int MaxNameLength = 10;

inline constexpr int StartPointerX = 380;        // where start-up puts the system pointer
inline constexpr int StartPointerY = 70;
