/*
 * Changes the process environment through the C library's setenv and unsetenv.
 */
#include "platform/environment.h"

#include <cstdlib>

void SetEnvironmentValue(const char* name, const std::string& value)
{
    // 1: an existing value is replaced.
    setenv(name, value.c_str(), 1);
}

void RemoveEnvironmentValue(const char* name)
{
    unsetenv(name);
}

bool StandardErrorIsSeen()
{
    return true;
}
