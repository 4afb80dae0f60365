/*
 * Reads the calling thread's scheduler figures afresh on each call and returns the second, its
 * waiting time; a failed open, read or parse gives 0.
 */
#include "platform/run_queue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int64_t RunQueueNanoseconds()
{
    const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    if (length <= 0)
        return 0;
    text[length] = 0;
    long long running = 0, waiting = 0;
    return std::sscanf(text, "%lld %lld", &running, &waiting) == 2 ? waiting : 0;
}
