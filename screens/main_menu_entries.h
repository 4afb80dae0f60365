#pragma once

#include <string_view>

// The main menu's entries from the top, in the order of their pictures in
// the menu sheet (images/menu.bmp), each with the label its picture shows.
// No SDL here: the data generator draws the sheet from this list too.
enum class MenuEntry { NewGame, HighScores, Options, Help, Credits, MoreGames, Exit };
inline constexpr int MenuEntries = static_cast<int>(MenuEntry::Exit) + 1;

inline constexpr std::string_view MenuEntryLabels[MenuEntries] = {
    "NEW GAME", "HIGH SCORES", "OPTIONS", "HELP", "CREDITS", "MORE GAMES", "EXIT",
};
