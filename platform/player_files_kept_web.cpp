// The page reads the player's folder from IndexedDB before the game starts
// and notes whether the browser let it (tools/web/game-pre.js).
#include "platform/player_files_kept.h"

#include <emscripten.h>

bool PlayerFilesKept()
{
    return EM_ASM_INT({ return Module.corvanelStorage && Module.corvanelStorage.kept ? 1 : 0; }) != 0;
}
