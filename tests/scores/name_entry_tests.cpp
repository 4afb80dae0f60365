// Which typed characters make the name of a new record.
#include <string>

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "scores/high_score_screen.h"

namespace {

// One row of the table: the entry state before typing, the keys fed in, and the name, length and
// latch that must result.
struct TypingCase {
    const char* name;
    bool recordInserted;
    std::string nameBefore;
    std::string keys;     // typed one after another
    bool releaseBetween;  // a key released after each key but the last
    std::string expectedName;
    int expectedLength;
    bool expectedLatch;   // after the last key
};

TEST(TypeNameCharacterTest, FollowsTheNameRules)
{
    const TypingCase cases[] = {
        {"letters become capitals", true, "", "abc", true, "ABC", 3, true},
        {"space is a character", true, "", "a b", true, "A B", 3, true},
        {"eleventh character refused", true, "", "abcdefghijk", true, "ABCDEFGHIJ", 10, false},
        {"backspace on empty name", true, "", "\b", true, "", 0, false},
        {"backspace removes the last", true, "", "abc\b", true, "AB", 2, false},
        {"backspace repeats while held", true, "", "abc\b\b", true, "A", 1, false},
        {"capitals type their letter, digits and commas refused", true, "", "A1,Z9", true, "AZ", 2, false},
        {"Caps Lock mixed with small letters", true, "", "CoRv", true, "CORV", 4, true},
        {"just outside the letter codes", true, "", "[{@\r\x1b", true, "", 0, false},
        {"accented letter refused", true, "", "\xE9\xE1", true, "", 0, false},
        {"characters the font cannot draw refused", true, "", "\\]^_`~|", true, "", 0, false},
        {"second key while the first is held", true, "", "ab", false, "AB", 2, true},
        {"backspace while a letter is held", true, "", "ab\b", false, "A", 1, true},
        {"no record, no name", false, "", "abc", true, "", 0, false},
        {"no record, no backspace", false, "", "\b", true, "", 0, false},
    };
    for (const auto& c : cases) {
        // The state is global and shared by the rows, so without this a name or latch from one row
        // would reach the next.
        ResetAllGameState();
        ScreenFlags.IntroScreen = false;
        ScreenFlags.HighScoreScreen = true;
        NameEntry.RecordInserted = c.recordInserted;
        NameEntry.NameEntryActive = c.recordInserted;
        NameEntry.TypedName = c.nameBefore;
        // TypedLength is held apart from TypedName, so the two must be set to agree before the
        // first key.
        NameEntry.TypedLength = static_cast<int32_t>(c.nameBefore.size());

        for (size_t i = 0; i < c.keys.size(); ++i) {
            // The release comes before a key, never after the last one, so the latch checked below
            // is what the last key left.
            if (i > 0 && c.releaseBetween)
                HandleKeyReleased();
            TypeNameCharacter(c.keys[i]);
        }

        EXPECT_EQ(NameEntry.TypedName, c.expectedName) << c.name;
        EXPECT_EQ(NameEntry.TypedLength, c.expectedLength) << c.name;
        // Only an accepted character sets the latch; a refused key or a backspace leaves it as it
        // was. So "abc\b" with releases ends unlatched, while "ab\b" without them still carries
        // the latch of its letters.
        EXPECT_EQ(Input.KeyLatch, c.expectedLatch) << c.name;
    }
}

// Keys pressed once the player has left the table belong to the screen shown.
TEST(TypeNameCharacterTest, OnlyTheTableTakesCharacters)
{
    ResetAllGameState();
    ScreenFlags.IntroScreen = false;
    ScreenFlags.MainMenu = true;
    // A name is pending here, so the screen flags alone can be what turns the keys away.
    NameEntry.RecordInserted = true;
    NameEntry.NameEntryActive = true;
    TypeNameCharacter(' ');
    TypeNameCharacter('a');
    EXPECT_EQ(NameEntry.TypedName, "");
    ScreenFlags.MainMenu = false;
    ScreenFlags.HighScoreScreen = true;
    // The result is "A" and not " AA": the two keys typed on the menu were dropped, not held back
    // until the table showed.
    TypeNameCharacter('a');
    EXPECT_EQ(NameEntry.TypedName, "A");
    ResetAllGameState();
}

} // namespace
