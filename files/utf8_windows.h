#pragma once

// The game's paths are UTF-8 strings; Windows takes its file names as
// UTF-16. For the Windows files of the platform layer only.

#include <string>

#include <windows.h>

inline std::wstring WidePath(const std::string& path)
{
    if (path.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    return wide;
}

inline std::string Utf8Path(const std::wstring& path)
{
    if (path.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}
