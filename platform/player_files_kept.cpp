/*
 * Answers true unconditionally, without looking at the disk or any state.
 */
#include "platform/player_files_kept.h"

bool PlayerFilesKept()
{
    return true;
}
