#include "platform/string_list_file.h"

#include "base/exceptions.h"
#include "platform/file_reading.h"
#include "platform/safe_file.h"

void LoadStringList(TStringList& list, const std::string& path)
{
    // A folder in the file's place cannot be read either.
    std::string bytes;
    if (!ReadWholeFile(path, bytes).Ok())
        throw EFOpenError(path);
    list.SetText(bytes);
}

void SaveStringList(const TStringList& list, const std::string& path)
{
    if (!WriteFileReplacing(path, list.Text()))
        throw EFCreateError(path);
}
