#pragma once

#include <filesystem>
#include <string>

// The game keeps its paths as UTF-8 text. The standard library's paths take
// plain text in the system's narrow code page, which on Windows is not
// UTF-8: a folder named José would be looked for under another name. Paths
// for the standard library are made from UTF-8 text and back through these.

inline std::filesystem::path PathOfUtf8(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
