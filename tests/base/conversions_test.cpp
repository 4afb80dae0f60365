/*
 * Checks the conversions between decimal text and 32-bit integers, and the capitals of
 * Windows-1252 text. Two tables, of accepted and of refused texts, each go through both StrToInt,
 * which throws on bad text, and TryStrToInt, which returns false, so the two must agree on what a
 * number is.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/conversions.h"
#include "base/exceptions.h"

namespace {

struct Accepted {
    const char* text;
    int32_t value;
};

const Accepted AcceptedTexts[] = {
    {"0", 0},
    {"350", 350},
    {"+7", 7},
    {"-7", -7},
    {"-0", 0},
    {"   12", 12},
    {"  -12", -12},
    {"007", 7},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"00000000000000000000042", 42},
};

TEST(Conversions, StrToIntAcceptsDecimalIntegers)
{
    for (const Accepted& c : AcceptedTexts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
        // No accepted text means 99, so a call that returned true without storing a result would
        // show.
        int32_t value = 99;
        EXPECT_TRUE(TryStrToInt(c.text, value));
        EXPECT_EQ(value, c.value);
    }
}

// Spaces are taken before a number but not after it, and 2147483648 is one more than an int32_t
// holds.
const char* const RefusedTexts[] = {
    "", " ", "+", "-", "- 1", "--1", "+-1", "12a", "1 2", "12 ", "ACE", "0x10", "$10",
    "1.5", "2147483648", "-2147483649", "99999999999999999999", "B|7",
};

TEST(Conversions, StrToIntRefusesEverythingElseNamingTheText)
{
    for (const char* text : RefusedTexts) {
        SCOPED_TRACE(text);
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("'") + text + "' is not a valid integer value");
        }
        int32_t value = 99;
        // A refused text must leave the caller's value as it was.
        EXPECT_FALSE(TryStrToInt(text, value));
        EXPECT_EQ(value, 99);
    }
}

// INT32_MIN is included because its magnitude does not fit an int32_t, so negating it first would
// overflow.
TEST(Conversions, IntToStrWritesPlainDecimalThatReadsBack)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {350, "350"}, {-40, "-40"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(IntToStr(value), text);
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
    }
}

TEST(Conversions, AnsiUpperCaseFollowsTheWindows1252Capitals)
{
    // The distance to the capital varies: 0xE9 to 0xC9 is 0x20, 0x9A to 0x8A is 0x10. 0xF7 and
    // 0xDF lie among the letters but stay unchanged.
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'}, {'m', 'M'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {'|', '|'}, {'`', '`'}, {'{', '{'},
        {0xE0, 0xC0}, {0xE9, 0xC9}, {0xF6, 0xD6}, {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF},
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0x8A, 0x8A}, {0x9F, 0x9F}, {0xC9, 0xC9},
    };
    for (const auto& [lower, upper] : cases) {
        SCOPED_TRACE(static_cast<int>(lower));
        EXPECT_EQ(AnsiUpperCase(std::string(1, static_cast<char>(lower))),
                  std::string(1, static_cast<char>(upper)));
    }
    EXPECT_EQ(AnsiUpperCase("don't panic, caf\xE9!"), "DON'T PANIC, CAF\xC9!");
    // The explicit length keeps the zero byte inside the string.
    EXPECT_EQ(AnsiUpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(Conversions, AnsiUpperCaseOfCapitalsChangesNothing)
{
    for (int c = 0; c < 256; ++c) {
        const std::string once = AnsiUpperCase(std::string(1, static_cast<char>(c)));
        EXPECT_EQ(AnsiUpperCase(once), once) << "byte " << c;
    }
}

} // namespace
