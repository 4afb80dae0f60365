// A page's memory only grows (WebAssembly gives none back): what loading
// freed stays with the page's allocator, for the game's own later use.
#include "platform/free_memory.h"

void ReturnFreedMemory() {}
