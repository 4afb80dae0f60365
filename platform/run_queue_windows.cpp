#include "platform/run_queue.h"

// Windows keeps no count of the time a thread stood ready while others ran.
int64_t RunQueueNanoseconds()
{
    return 0;
}
