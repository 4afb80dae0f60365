#pragma once

// Whether what the game writes in the player's folder (the high-score
// tables, the settings) is there again at the next start: always on a
// desktop; in a browser page only where the browser gave the page its
// storage (a private window, or a full quota, refuses it).
bool PlayerFilesKept();
