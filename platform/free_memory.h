#pragma once

// Gives back to the system the memory that was used for a moment and freed
// (files read whole, pictures decoded and converted while the game started):
// the allocator keeps freed memory for the program's next allocations
// unless told otherwise, and start-up frees far more than the game ever
// allocates again. What the game holds stays where it is.
void ReturnFreedMemory();
