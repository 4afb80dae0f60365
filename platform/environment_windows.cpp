#include "platform/environment.h"

#include <cstdlib>

// The C runtime's own copy of the environment, which std::getenv reads, is
// changed with the process's along with it.
void SetEnvironmentValue(const char* name, const std::string& value)
{
    _putenv_s(name, value.c_str());
}

// An empty value removes the variable.
void RemoveEnvironmentValue(const char* name)
{
    _putenv_s(name, "");
}

bool StandardErrorIsSeen()
{
    return false;
}
