#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decimal text of a signed 32-bit integer: an optional "-", no leading zeros.
std::string IntToStr(int32_t value);

// Decimal text to a signed 32-bit integer: leading spaces, an optional sign,
// then digits and nothing after them. Anything else, or a value out of range,
// raises EConvertError.
int32_t StrToInt(const std::string& text);

// Like StrToInt, but reports failure instead of raising.
bool TryStrToInt(std::string_view text, int32_t& value);

// Upper-cases single-byte Windows-1252 text: a to z, and the accented
// letters of the code page, become capitals; everything else is unchanged.
std::string AnsiUpperCase(const std::string& text);
