#include "platform/free_memory.h"

// Windows' heap gives whole freed blocks back by itself.
void ReturnFreedMemory() {}
