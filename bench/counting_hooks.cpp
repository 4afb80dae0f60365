/*
 * Defines the allocation and file-opening functions under the C library's own names, so that the
 * program's calls arrive here first. Each hook adds to Counts if the calling thread has set its
 * Counted flag, then forwards to the real function. CountThisThread sets the flag for good and the
 * totals are not reset here, so a stretch of work is measured by subtracting two CountsSoFar
 * readings.
 */
#include "bench/counting_hooks.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace {

thread_local bool Counted = false;
// Shared by all threads without a lock, which relies on a single thread being counted.
ResourceCounts Counts;

void CountAllocation()
{
    if (Counted)
        ++Counts.Allocations;
}

void CountOpen()
{
    if (Counted)
        ++Counts.FileOpens;
}

// The C library's own function of that name, found once.
template <typename Function>
Function Next(Function& cached, const char* name)
{
    // RTLD_NEXT searches past this program's own definitions; an ordinary lookup would find the
    // hook itself, which would then call itself without end.
    if (cached == nullptr)
        cached = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    return cached;
}

bool TakesMode(int flags)
{
    // O_TMPFILE is made of several bits and shares one with O_DIRECTORY, so all of them must
    // match; otherwise opening a plain folder would look like a call that carries a mode.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

void CountThisThread()
{
    Counted = true;
}

ResourceCounts CountsSoFar()
{
    return Counts;
}

extern "C" {

// The allocator is reached by these glibc names and not through dlsym, which may allocate memory
// itself and so come back into malloc.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size)
{
    CountAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    // Counted at each call, even when the block could be resized in place.
    CountAllocation();
    return __libc_realloc(pointer, size);
}

void free(void* pointer)
{
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size)
{
    CountAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    CountAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    CountAllocation();
    // The alignment must be a multiple of the pointer size and a power of two: with 8-byte
    // pointers 24 passes the first test, but 24 & 23 is 16, so it is refused. Failures are
    // returned as the result, and `*result` is then left alone.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr)
        return ENOMEM;
    *result = pointer;
    return 0;
}

void* valloc(size_t size)
{
    CountAllocation();
    return __libc_memalign(static_cast<size_t>(sysconf(_SC_PAGESIZE)), size);
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using FopenFunction = FILE* (*)(const char*, const char*);

OpenFunction RealOpen, RealOpen64;
OpenAtFunction RealOpenAt, RealOpenAt64;
FopenFunction RealFopen, RealFopen64;

int open(const char* path, int flags, ...)
{
    CountOpen();
    mode_t mode = 0;
    // The mode may be read only when the flags say the caller passed one; otherwise 0 goes on,
    // which the real function ignores.
    if (TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return Next(RealOpen, "open")(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    CountOpen();
    mode_t mode = 0;
    if (TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return Next(RealOpen64, "open64")(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    CountOpen();
    mode_t mode = 0;
    if (TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return Next(RealOpenAt, "openat")(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    CountOpen();
    mode_t mode = 0;
    if (TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return Next(RealOpenAt64, "openat64")(folder, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode)
{
    CountOpen();
    return Next(RealFopen, "fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    CountOpen();
    return Next(RealFopen64, "fopen64")(path, mode);
}

} // extern "C"
