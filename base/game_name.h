#pragma once

#include <string>

// The game's name, which the shell gives once as the program starts
// (app/product.h), so that the layers below say it without spelling it out:
// the window's title, the error box, the folders and files of the player's
// own, and the start of every line the game writes on standard error.
void NameTheGame(const std::string& title, const std::string& program);

// As the player reads it: "Corvanel".
const std::string& GameTitle();
// As its files and messages begin: "corvanel".
const std::string& GameProgram();

// One line on standard error after the program's name, as all of the
// game's own messages are written ("corvanel: the settings could not be
// saved ..."), and flushed at once.
void SayOnStandardError(const std::string& line);
