#include "base/conversions.h"

#include <limits>

#include "base/exceptions.h"

std::string IntToStr(int32_t value)
{
    return std::to_string(value);
}

bool TryStrToInt(std::string_view text, int32_t& value)
{
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        return false;
    // Accumulate on the negative side, which reaches one further than the
    // positive side, so that -2147483648 is accepted and 2147483648 is not.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

int32_t StrToInt(const std::string& text)
{
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(text);
    return value;
}

std::string AnsiUpperCase(const std::string& text)
{
    std::string result = text;
    for (char& ch : result) {
        const unsigned char c = static_cast<unsigned char>(ch);
        unsigned char upper = c;
        if (c >= 'a' && c <= 'z')
            upper = c - 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // 0xF7 is the division sign
            upper = c - 0x20;
        else if (c == 0x9A || c == 0x9C || c == 0x9E) // the capitals of these three sit 16 places lower
            upper = c - 0x10;
        else if (c == 0xFF) // y with diaeresis has its capital far away in the code page
            upper = 0x9F;
        ch = static_cast<char>(upper);
    }
    return result;
}
