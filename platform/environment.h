#pragma once

#include <string>

// Sets or removes a variable of the program's own environment, as
// std::getenv and SDL read it.
void SetEnvironmentValue(const char* name, const std::string& value);
void RemoveEnvironmentValue(const char* name);

// Whether what the program writes to standard error reaches the player: a
// Windows game started from its icon has no console to show it.
bool StandardErrorIsSeen();
