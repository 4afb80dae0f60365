#pragma once

// The paragraph of `corvanel --help` that says where the game reads its data
// and keeps the player's scores, settings and pictures: the folders of the
// system it runs on, each way of running it there.
extern const char* const PlayerFilesHelp;
