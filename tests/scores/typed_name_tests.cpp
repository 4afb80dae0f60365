// Naming a record as a player types it, through the window's events: keys
// that overlap, Caps Lock, keys the font cannot show, the menus' own keys,
// and a record that must survive the player leaving or quitting.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "score_screen_run.h"
#include "scores/high_score_screen.h"

namespace {

const std::vector<std::string> Table = {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600",
                                        "FA|500",  "GU|400", "HO|300", "IV|200", "JO|100"};

class TypedNameTest : public ::testing::Test {
protected:
    // A game that ended with 550 points: the record goes in as the sixth line.
    void SetUp() override
    {
        run.ShowHighScores(550);
        run.Game().Frame();
        ASSERT_TRUE(NameEntry.NameEntryActive);
    }

    // One key down with the character it types.
    void PressTyping(int key, char character)
    {
        run.Game().Press(key);
        run.Game().Text(character);
    }

    std::string SavedLine() { return run.FileLines().at(5); }

    ScoreScreenRun run{Table};
};

TEST_F(TypedNameTest, OverlappingKeysEachTypeTheirLetter)
{
    // "c" down, "d" down before "c" is up, then both up, in one frame and
    // across frames.
    PressTyping(KeyC, 'c');
    PressTyping(KeyD, 'd');
    run.Game().Frame();
    run.Game().Release(KeyC);
    PressTyping(KeyE, 'e');
    run.Game().Frame();
    run.Game().Release(KeyD);
    run.Game().Release(KeyE);
    run.Game().Frame();
    EXPECT_EQ(NameEntry.TypedName, "CDE");
}

TEST_F(TypedNameTest, AHeldKeyTypesItsLetterOnce)
{
    PressTyping(KeyA, 'a');
    run.Game().Frame();
    for (int i = 0; i < 4; ++i) {
        run.Game().Press(KeyA); // the window system's repeat of the held key
        run.Game().Text('a', true);
        run.Game().Frame();
    }
    run.Game().Release(KeyA);
    run.Game().Frame();
    EXPECT_EQ(NameEntry.TypedName, "A");
}

TEST_F(TypedNameTest, CapsLockOrShiftTypeTheSameLetters)
{
    run.Game().Tap(KeyCapsLock);
    run.Game().Type("COR");
    run.Game().Frames(4);
    run.Game().Tap(KeyCapsLock);
    run.Game().Type("va");
    run.Game().Frames(3);
    EXPECT_EQ(NameEntry.TypedName, "CORVA");
}

TEST_F(TypedNameTest, CharactersTheFontCannotShowAreRefused)
{
    run.Game().Type("a]\\`_^|~{b");
    run.Game().Frames(11);
    EXPECT_EQ(NameEntry.TypedName, "AB");
    EXPECT_EQ(NameEntry.TypedLength, 2);
    run.Game().Tap(KeyEnter);
    run.Game().Frame();
    EXPECT_EQ(SavedLine(), "AB|550");
}

TEST_F(TypedNameTest, LeavingTheTableSavesTheNameAndTheMenusKeepTheirKeys)
{
    run.Game().Type("ann");
    run.Game().Frames(4);
    run.Game().Tap(KeyEscape);
    run.Game().Frame();
    ASSERT_TRUE(ScreenFlags.MainMenu);
    EXPECT_FALSE(NameEntry.NameEntryActive);
    EXPECT_EQ(SavedLine(), "ANN|550");
    // Letters on the menu type nothing into the table.
    run.Game().Type("xy");
    run.Game().Frames(3);
    EXPECT_EQ(NameEntry.TypedName, "ANN");
    EXPECT_EQ(SavedLine(), "ANN|550");
}

struct QuitCase {
    std::string name;
    std::string typed;
    bool escapeTwice; // else the window's close button
    std::string saved;
};

class QuitWhileNaming : public TypedNameTest, public ::testing::WithParamInterface<QuitCase> {};

// The record being named is in the file once the game has ended, read
// back from disk.
TEST_P(QuitWhileNaming, TheRecordIsSavedAsTyped)
{
    const QuitCase& c = GetParam();
    run.Game().Type(c.typed);
    run.Game().Frames(static_cast<int>(c.typed.size()) + 1);
    if (c.escapeTwice) {
        run.Game().Tap(KeyEscape);
        run.Game().Frames(2);
        run.Game().Tap(KeyEscape);
    } else {
        run.Game().CloseWindow();
    }
    run.Game().FramesUntilQuit(5);
    ASSERT_FALSE(run.Game().Running());
    EXPECT_EQ(SavedLine(), c.saved);
    EXPECT_EQ(run.FileLines().size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitWhileNaming,
    ::testing::Values(QuitCase{"WindowClosed", "zed", false, "ZED|550"},
                      QuitCase{"WindowClosedBeforeALetter", "", false, "|550"},
                      QuitCase{"EscapeTwice", "kim", true, "KIM|550"}),
    [](const auto& test) { return test.param.name; });

} // namespace
