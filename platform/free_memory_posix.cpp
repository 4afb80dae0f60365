/*
 * glibc's malloc_trim releases free heap pages; 0 keeps no spare top.
 */
#include "platform/free_memory.h"

#include <malloc.h>

void ReturnFreedMemory()
{
    malloc_trim(0);
}
