#include "platform/safe_file.h"

std::function<void(SaveStep)> SaveStepHook;

void ReachSaveStep(SaveStep step)
{
    if (SaveStepHook)
        SaveStepHook(step);
}

std::string NumberedFilePath(const std::string& folder, const std::string& stem, int number,
                             const std::string& extension)
{
    // Appended piece by piece: GCC's release build mistakes "-" + number
    // for an overlapping copy.
    std::string path = folder;
    path += '/';
    path += stem;
    if (number > 1) {
        path += '-';
        path += std::to_string(number);
    }
    path += extension;
    return path;
}
