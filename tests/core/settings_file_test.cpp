// The settings kept between runs: read back as written, a missing file as
// the first run, anything damaged as the default of what it touched with a
// line saying so, and written only when the player changes something.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/game_files.h"
#include "core/settings_file.h"
#include "files/file_lock.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Tests the kept settings from bare text up to files on disk. ParseSettings, SettingsText and
// UpdatedSettingsText are tried on strings, LoadKeptSettings and SettingsKeeper on files in a
// folder the fixture makes for each test. A keeper is given the saved and the running settings,
// hears of later states through Observe, and a test looks for the result only after Finish or
// FinishWithin has returned. What the game says is caught from stderr and compared by line count,
// by parts or as a whole, so rewording a message there can fail a test here.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A config folder of its own for each test; the settings file is inside it.
class SettingsFileTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not share a file. It is cleared
    // first because nothing here removes it afterwards, and a file from an earlier run would be
    // read as saved settings. Only config_ is made, not the corvanel folder inside it: the tests
    // of a first run and of the keeper making its folder depend on that.
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        config_ = fs::path(TempFolder()) / ("config-" + std::string(test->name()));
        fs::remove_all(config_);
        fs::create_directories(config_);
    }
    fs::path SettingsPath() const { return config_ / "corvanel" / "settings.ini"; }
    void WriteSettings(const std::string& text)
    {
        fs::create_directories(SettingsPath().parent_path());
        // Binary mode puts "\r\n", byte 0 and broken UTF-8 on disk just as the test spells them.
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything reads it.
        std::ofstream(SettingsPath(), std::ios::binary) << text;
    }
    // Returns the settings and puts whatever was printed to stderr into said, replacing what it
    // held, so one string serves several loads. GoogleTest allows one stderr capture at a time: do
    // not call this between a test's own CaptureStderr and GetCapturedStderr.
    KeptSettings LoadQuietly(std::string& said)
    {
        ::testing::internal::CaptureStderr();
        const KeptSettings settings = LoadKeptSettings(SettingsPath().string());
        said = ::testing::internal::GetCapturedStderr();
        return settings;
    }

    fs::path config_;
};

// Sets only the three switches. The campaign stays at its defaults, which are locked, not chosen
// and world 1, until WithCampaign or WithWorld changes them.
KeptSettings Settings(bool music, bool sound, bool fullScreen)
{
    KeptSettings settings;
    settings.MusicOn = music;
    settings.SoundOn = sound;
    settings.FullScreen = fullScreen;
    return settings;
}

// Takes its settings by value and returns the changed copy, so the caller's original serves again
// in the next round of a loop and the helpers can be nested.
KeptSettings WithCampaign(KeptSettings settings, bool open, bool play)
{
    settings.CampaignUnlocked = open;
    settings.CampaignChosen = play;
    return settings;
}

KeptSettings WithWorld(KeptSettings settings, int world)
{
    settings.CampaignWorld = world;
    return settings;
}

} // namespace

TEST(SettingsText, TheCampaignIsInTheFileOnlyOnceItIsUnlockedOrChosen)
{
    const KeptSettings closed = Settings(true, false, true);
    EXPECT_EQ(SettingsText(closed).find("campaign"), std::string::npos) << SettingsText(closed);
    // The three pairs with at least one switch on; both off is the closed case checked above.
    // Either switch alone must bring in the section with both lines, so {false, true} still writes
    // "open = off".
    for (const auto& [open, play] : {std::pair{true, false}, std::pair{true, true}, std::pair{false, true}}) {
        const KeptSettings settings = WithCampaign(closed, open, play);
        const std::string text = SettingsText(settings);
        // rfind from position 0 can match only at the very start, so a result of 0 means the
        // campaign section was added behind text that is otherwise unchanged.
        EXPECT_EQ(text.rfind(SettingsText(closed), 0), 0u) << "the rest of the file as it was";
        EXPECT_NE(text.find("\n[campaign]\nopen = " + std::string(open ? "on" : "off") + "\nplay = " +
                            (play ? "on" : "off") + "\n"),
                  std::string::npos)
            << text;
        std::vector<std::string> problems;
        EXPECT_EQ(ParseSettings(text, problems), settings) << text;
        EXPECT_TRUE(problems.empty());
    }
}

TEST(SettingsText, TheCampaignsSettingsAreReadAsTheOthers)
{
    std::vector<std::string> problems;
    // Names match whatever their case, but the message quotes the section as it was written,
    // [Campaign]. The bad value leaves play at its default, off, and does not undo the good line
    // before it.
    EXPECT_EQ(ParseSettings("[Campaign]\nOPEN = yes\nplay = loud\n", problems),
              WithCampaign(Settings(true, true, true), true, false));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'play = loud' in [Campaign] is neither on nor off; play stays off"), std::string::npos)
        << problems[0];
}

// The furthest world reached is a number, 1 to 5: anything else leaves it
// as it was, and says so.
struct WorldCase {
    const char* name;
    const char* text;
    int expected;
    const char* problem; // a part of the one line expected, or none
};

// An empty fixture of its own, so that these cases run only with the test below and not with the
// other parameterised ones.
class CampaignWorldCase : public ::testing::TestWithParam<WorldCase> {};

TEST_P(CampaignWorldCase, TheFurthestWorldIsANumberFromOneToFive)
{
    const WorldCase& c = GetParam();
    std::vector<std::string> problems;
    const KeptSettings read = ParseSettings(c.text, problems);
    EXPECT_EQ(read.CampaignWorld, c.expected);
    EXPECT_EQ(read, WithWorld(KeptSettings{}, c.expected)) << "nothing else changes";
    if (c.problem == nullptr) {
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    } else {
        // ASSERT rather than EXPECT: with no problems reported, problems[0] on the next line would
        // read past the end of the vector.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

// The refused values fix how strict the reader is. 0 and 6 lie just outside the range, 2.5 is not
// rounded, and 0000000003 is refused for its length although it equals 3. A refused value keeps
// what was read before it and not always the default: after "world = 4", "world = far" leaves 4.
INSTANTIATE_TEST_SUITE_P(
    Values, CampaignWorldCase,
    ::testing::Values(WorldCase{"Three", "[campaign]\nworld = 3\n", 3, nullptr},
                      WorldCase{"TheLastAndSpacing", "[Campaign]\nWORLD=5 ; Fire\n", 5, nullptr},
                      WorldCase{"TheLastOfTwoWins", "[campaign]\nworld = 4\nworld = 2\n", 2, nullptr},
                      WorldCase{"PastTheLast", "[campaign]\nworld = 6\n", 1,
                                "'world = 6' in [campaign] is not a number from 1 to 5; world stays 1"},
                      WorldCase{"Zero", "[campaign]\nworld = 0\n", 1, "world stays 1"},
                      WorldCase{"Negative", "[campaign]\nworld = -2\n", 1, "world stays 1"},
                      WorldCase{"AFraction", "[campaign]\nworld = 2.5\n", 1, "world stays 1"},
                      WorldCase{"AWord", "[campaign]\nworld = on\n", 1, "world stays 1"},
                      WorldCase{"ManyDigits", "[campaign]\nworld = 0000000003\n", 1, "world stays 1"},
                      WorldCase{"ABadOneAfterAGoodOne", "[campaign]\nworld = 4\nworld = far\n", 4, "world stays 4"},
                      WorldCase{"InTheWrongSection", "[options]\nworld = 3\n", 1,
                                "unknown setting 'world' in [options]"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SettingsText, TheWorldIsWrittenOncePastTheFirstAndReadsBack)
{
    const KeptSettings open = WithCampaign(Settings(true, true, true), true, true);
    EXPECT_EQ(SettingsText(open).find("world"), std::string::npos) << "the first world is the default";
    // Starts at 2 because world 1 is the default and is not written. Each world is tried with the
    // campaign on and with both switches off, since a world past the first must bring in the
    // [campaign] section by itself.
    for (int world = 2; world <= WorldCount; ++world) {
        for (const KeptSettings& campaign : {open, Settings(true, true, true)}) {
            const KeptSettings settings = WithWorld(campaign, world);
            const std::string text = SettingsText(settings);
            // Each section header has one '[', so three of them are [options], [display] and a
            // single [campaign]. A world written under a second campaign header would make four.
            EXPECT_EQ(std::count(text.begin(), text.end(), '['), 3) << "one [campaign] section\n" << text;
            EXPECT_NE(text.find("world = " + std::to_string(world) + "\n"), std::string::npos) << text;
            std::vector<std::string> problems;
            EXPECT_EQ(ParseSettings(text, problems), settings) << text;
            EXPECT_TRUE(problems.empty());
        }
    }
}

TEST(SettingsText, EveryCombinationReadsBackAsWritten)
{
    // Each of the low three bits is one switch, so 0 to 7 covers every combination: 5 is binary
    // 101, music and full screen on with the sound off.
    for (int bits = 0; bits < 8; ++bits) {
        const KeptSettings settings = Settings(bits & 1, bits & 2, bits & 4);
        std::vector<std::string> problems;
        EXPECT_EQ(ParseSettings(SettingsText(settings), problems), settings) << SettingsText(settings);
        EXPECT_TRUE(problems.empty());
    }
}

struct ParseCase {
    const char* name;
    const char* text;
    // The complete result, not just what the text mentions: a switch the text leaves out or spells
    // badly is expected at its default, on.
    KeptSettings expected;
    std::vector<std::string> problems; // each a part of the line expected
};

class ParseSettingsCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettingsCase, ReadsWhatItCanAndSaysWhatItCannot)
{
    const ParseCase& c = GetParam();
    std::vector<std::string> problems;
    EXPECT_EQ(ParseSettings(c.text, problems), c.expected);
    // The sizes must agree before the loop, which uses the same index in both vectors. The order
    // counts too, as each message is compared with the part at its own place.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSettingsCase,
    ::testing::Values(
        ParseCase{"Empty", "", Settings(true, true, true), {}},
        ParseCase{"OnlyOneSetting", "[options]\nsound = off\n", Settings(true, false, true), {}},
        ParseCase{"OtherWordsCaseAndSpacing",
                  "; a comment\n[Options]\n  MUSIC=No\nsound : FALSE\n[DISPLAY]\nfullscreen=0 ; inline comment\n",
                  Settings(false, false, false),
                  {}},
        ParseCase{"YesWords", "[options]\nmusic = yes\nsound = TRUE\n[display]\nfullscreen = 1\n",
                  Settings(true, true, true), {}},
        ParseCase{"WindowsLineEndsAndAByteOrderMark", "\xEF\xBB\xBF[display]\r\nfullscreen = off\r\n",
                  Settings(true, true, false), {}},
        ParseCase{"TheLastOfTwoWins", "[options]\nmusic = off\nmusic = on\n", Settings(true, true, true), {}},
        ParseCase{"UnknownSetting", "[options]\nvolume = 11\nmusic = off\n", Settings(false, true, true),
                  {"unknown setting 'volume' in [options]"}},
        ParseCase{"KnownNameInTheWrongSection", "[display]\nmusic = off\n", Settings(true, true, true),
                  {"unknown setting 'music' in [display]"}},
        ParseCase{"OutsideAnySection", "fullscreen = off\n", Settings(true, true, true),
                  {"unknown setting 'fullscreen' before any [section]"}},
        ParseCase{"BadValueKeepsTheDefault", "[options]\nmusic = loud\nsound = off\n", Settings(true, false, true),
                  {"'music = loud' in [options] is neither on nor off; music stays on"}},
        ParseCase{"BadValueAfterAGoodOneKeepsTheGoodOne", "[options]\nsound = off\nsound = maybe\n",
                  Settings(true, false, true), {"sound stays off"}},
        ParseCase{"DamagedLine", "[options]\nmusic = off\nthis is not a setting\n[display]\nfullscreen = off\n",
                  Settings(false, true, false), {"line 3 is not a setting"}},
        ParseCase{"UnclosedSection", "[options\nmusic = off\n", Settings(true, true, true),
                  {"unknown setting 'music' before any [section]", "line 1 is not a setting"}},
        ParseCase{"Binary", "\x01\x02\xff\xfe\n\x7f", Settings(true, true, true), {"line 1 is not a setting"}}),
    [](const ::testing::TestParamInfo<ParseCase>& test) { return std::string(test.param.name); });

TEST(ParseSettings, AByteZeroEndsWhatIsRead)
{
    // The length must be given, or the string would end at the byte 0 in its middle. It is 10 + 12
    // for the first two lines, 1 + 1 for the zero and its line end, 12 for the sound line, and 1
    // for the literal's own closing zero: 37.
    const std::string text("[options]\nmusic = off\n\0\nsound = off\n", 37);
    std::vector<std::string> problems;
    // The sound stays on, as its line lies behind the zero, while the music read before it is
    // kept. The cut must be reported, and as one problem, though two zeros are in the text.
    EXPECT_EQ(ParseSettings(text, problems), Settings(false, true, true));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("byte 0"), std::string::npos);
}

TEST(ParseSettings, AVeryLongLineDoesNotBreakTheReader)
{
    // A 5000 character value, followed by a good line. Only the untouched music and the presence
    // of some message are required here; the test below is stricter about the lines after a long
    // one.
    const std::string text = "[options]\nmusic = " + std::string(5000, 'x') + "\nsound = off\n";
    std::vector<std::string> problems;
    const KeptSettings settings = ParseSettings(text, problems);
    EXPECT_TRUE(settings.MusicOn);
    EXPECT_FALSE(problems.empty());
}

// However the reader at hand cuts long lines, a long comment is a comment and
// a long setting is one line that is not a setting; the lines after both
// still count.
TEST(ParseSettings, LongLinesReadAlikeWithEveryVersionOfTheReader)
{
    // 70000 is more than the 64 KiB that loading a file takes in, yet the line after the long one
    // must still be read: that limit belongs to the loading and not to ParseSettings.
    for (const size_t length : {300, 70000}) {
        std::vector<std::string> problems;
        EXPECT_EQ(ParseSettings("[options]\n  # " + std::string(length, '=') + "\nmusic = off\n", problems),
                  Settings(false, true, true));
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

        // The 'x' sits at the far end of the blanks. A reader that cut the line early would see a
        // good "music = off" and switch the music off; here the music must stay on and the sound
        // line after it must still work.
        EXPECT_EQ(ParseSettings("[options]\nmusic = off" + std::string(length, ' ') + "x\r\nsound = off\n", problems),
                  Settings(true, false, true));
        // Compared whole, so the long line must give exactly one message, not one for each piece
        // it may be cut into, and the line number must not be shifted by such pieces.
        EXPECT_EQ(problems, std::vector<std::string>{"line 2 is not a setting and is ignored"});
    }
}

TEST_F(SettingsFileTest, NoFileIsTheFirstRunAndSaysNothing)
{
    std::string said;
    // At this point not even the corvanel folder exists, so a missing folder counts as a first run
    // just like a missing file.
    EXPECT_EQ(LoadQuietly(said), Settings(true, true, true));
    EXPECT_EQ(said, "");
    EXPECT_FALSE(fs::exists(SettingsPath())) << "reading makes no file";
}

TEST_F(SettingsFileTest, AKeptFileIsRead)
{
    WriteSettings(SettingsText(Settings(false, true, false)));
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, false));
    EXPECT_EQ(said, "");
}

TEST_F(SettingsFileTest, EachProblemIsOneLineNamingTheFile)
{
    WriteSettings("[options]\nmusic = off\nvolume = 3\nsound = sometimes\n");
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, true));
    const std::string prefix = "corvanel: " + SettingsPath().string() + ": ";
    // The exact output, in the order of the lines in the file. The full path stands before each
    // problem, not once at the top, so every line makes sense alone.
    EXPECT_EQ(said, prefix + "unknown setting 'volume' in [options], ignored\n" + prefix +
                        "'sound = sometimes' in [options] is neither on nor off; sound stays on\n");
}

TEST_F(SettingsFileTest, AFileDamagedThroughoutSaysSoInAFewLines)
{
    std::string text = "[options]\n";
    for (int i = 0; i < 40; ++i)
        text += "junk" + std::to_string(i) + " = 1\n";
    WriteSettings(text);
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(true, true, true));
    // Forty unknown settings give six lines: the first five problems and one line for the other
    // 35. A change to how many are shown must change both this count and the number looked for
    // below.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 6) << said;
    EXPECT_NE(said.find("35 more problems"), std::string::npos) << said;
}

TEST_F(SettingsFileTest, AFileThatCannotBeOpenedIsOneLineAndTheDefaults)
{
    // A folder where the file should be.
    fs::create_directories(SettingsPath() / "oops");
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(true, true, true));
    // One line in all: a file that can't be read must not also be reported as damaged, and unlike
    // a missing file it must not pass in silence.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("corvanel: " + SettingsPath().string(), 0), 0u) << said;
}

TEST_F(SettingsFileTest, AHugeFileIsReadAsFarAsItFitsAndSaysSoInOneLine)
{
    // Something else written over the settings, far more than a settings
    // file: the settings at its top still count, and the line cut at the
    // limit is not taken for a whole one.
    const std::string top = "[options]\nmusic = off\n[display]\n";
    // The comment line ends 7 bytes before the limit: top and the '#' signs fill MostSettingsBytes
    // - 8, and the line end adds one. The limit then falls inside the next line, after "fullscr".
    std::string text = top + std::string(MostSettingsBytes - top.size() - 8, '#') + "\n";
    text += "fullscreen = off\n"; // across the limit
    text += std::string(100 * 1024, '#');
    WriteSettings(text);
    std::string said;
    // Full screen stays on because its line was cut. The piece "fullscr" must be dropped in
    // silence, as the single line allowed below is the one about the size.
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, true));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("64 KiB"), std::string::npos) << said;

    // Exactly as big as the limit is no cut.
    WriteSettings(top + "fullscreen = off\n" + std::string(MostSettingsBytes - top.size() - 17, '#'));
    // "fullscreen = off" and its line end are 17 bytes, which is why 17 is taken off the filling:
    // the file is MostSettingsBytes long to the byte. Now the setting counts and the size is not
    // mentioned.
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, false));
    EXPECT_EQ(said.find("64 KiB"), std::string::npos) << said;
}

TEST_F(SettingsFileTest, TheKeeperWritesOnlyAChangeAndMakesTheFolder)
{
    // The second argument is what the file held at the start, the third is what the run began
    // with. They are equal here, so any write must come from an Observe that differs.
    SettingsKeeper keeper(SettingsPath().string(), Settings(true, true, true), Settings(true, true, true));
    keeper.Observe(Settings(true, true, true));
    keeper.Finish();
    EXPECT_FALSE(fs::exists(SettingsPath())) << "nothing changed, nothing written";

    keeper.Observe(Settings(false, true, true));
    keeper.Finish();
    EXPECT_EQ(ReadBytes(SettingsPath()), SettingsText(Settings(false, true, true)));
    // Two changes before one Finish: both must be in the file, so the later state may not replace
    // or lose the earlier change of the sound.
    keeper.Observe(Settings(false, false, true));
    keeper.Observe(Settings(false, false, false));
    keeper.Finish();
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(false, false, false));
    // The folder must hold something, or the loop below would pass without checking a single name.
    EXPECT_EQ(fs::directory_iterator(SettingsPath().parent_path()) != fs::directory_iterator(), true);
    for (const auto& entry : fs::directory_iterator(SettingsPath().parent_path()))
        EXPECT_EQ(entry.path().filename(), "settings.ini") << "no file left beside it";
}

TEST_F(SettingsFileTest, AChoiceForThisRunOnlyStaysOutOfTheFileUntilThePlayerChangesIt)
{
    // Saved full screen; this run asked for a window on the command line.
    const KeptSettings saved = Settings(true, true, true);
    // Saved and running differ in full screen from the beginning. Observing the running state
    // again is no change, so that difference alone must not reach the file: a change is measured
    // against the state last seen, not against the saved one.
    SettingsKeeper keeper(SettingsPath().string(), saved, Settings(true, true, false));
    keeper.Observe(Settings(true, true, false));
    keeper.Finish();
    EXPECT_FALSE(fs::exists(SettingsPath()));

    // The music is switched off: the file keeps full screen.
    keeper.Observe(Settings(false, true, false));
    keeper.Finish();
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, true));

    // Alt+Enter during play is the player's choice: kept.
    keeper.Observe(Settings(false, true, true));
    keeper.Observe(Settings(false, true, false));
    keeper.Finish();
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, false));
}

TEST_F(SettingsFileTest, ASaveKeepsThePlayersLinesAndChangesOnlyTheGamesValues)
{
    const std::string text = "; my own notes\n"
                             "[options]\n"
                             "music = off ; quiet at night\n"
                             "volume = 7\n"
                             "garbage\n"
                             "\n"
                             "[keys]\n"
                             "left = a\n";
    WriteSettings(text);
    std::string said;
    const KeptSettings saved = LoadQuietly(said);
    SettingsKeeper keeper(SettingsPath().string(), saved, saved);
    // One change has a line to go to and the other has none. Music is changed in place and keeps
    // its inline comment; sound gets a new line at the end of [options], before the blank line
    // that parts it from [keys]. The unknown and the damaged line stay, although loading
    // complained about them.
    keeper.Observe(Settings(true, false, true)); // music on, sound off
    keeper.Finish();
    EXPECT_EQ(ReadBytes(SettingsPath()), "; my own notes\n"
                                         "[options]\n"
                                         "music = on ; quiet at night\n"
                                         "volume = 7\n"
                                         "garbage\n"
                                         "sound = off\n"
                                         "\n"
                                         "[keys]\n"
                                         "left = a\n");
}

struct UpdateCase {
    const char* name;
    std::string text;
    KeptSettings settings;
    // Filled by position in the cases: music, sound and full screen come first, and the sixth flag
    // is the furthest world. A new field put in between would shift the meaning of every case.
    ChangedSettings changed;
    std::string expected;
};

class UpdateSettingsCase : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateSettingsCase, ChangesOnlyWhatTheRunChanged)
{
    const UpdateCase& c = GetParam();
    EXPECT_EQ(UpdatedSettingsText(c.text, c.settings, c.changed), c.expected);
    // What was written reads back as the run has it, as the start reads it.
    std::vector<std::string> problems;
    // The expected text goes through ReadSettingsPart first because the parser alone has no size
    // limit. Without it, a setting written beyond what a start takes in would seem to read back
    // well.
    const KeptSettings read = ParseSettings(std::string(ReadSettingsPart(c.expected)), problems);
    // Only the changed values are compared. The others may rightly differ from the run's: in
    // AnotherGamesSwitchIsNotUndone the file keeps sound = off while this run has the sound on.
    if (c.changed.MusicOn) {
        EXPECT_EQ(read.MusicOn, c.settings.MusicOn);
    }
    if (c.changed.SoundOn) {
        EXPECT_EQ(read.SoundOn, c.settings.SoundOn);
    }
    if (c.changed.FullScreen) {
        EXPECT_EQ(read.FullScreen, c.settings.FullScreen);
    }
    if (c.changed.CampaignWorld) {
        EXPECT_EQ(read.CampaignWorld, c.settings.CampaignWorld);
    }
}

// In the byte 0 case the lengths are counted by hand: 35 bytes before, and 47 after "sound = off"
// and its line end, 12 bytes, go in ahead of the zero. In AValueGoingOnOnTheNextLineIsWrittenAnew,
// changing the music line alone would leave "off" as part of its value, so the result is what
// SettingsText writes from nothing. Line ends, letter case and a missing last line end are part of
// what each case compares.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateSettingsCase,
    ::testing::Values(
        UpdateCase{"NoFileGivesTheWholeFile", "", Settings(false, true, true), {true, false, false},
                   SettingsText(Settings(false, true, true))},
        // Another copy of the game switched the sound off: this run changed
        // only the music, and the sound stays off.
        UpdateCase{"AnotherGamesSwitchIsNotUndone", "[options]\nmusic = on\nsound = off\n", Settings(false, true, true),
                   {true, false, false}, "[options]\nmusic = off\nsound = off\n"},
        UpdateCase{"AMissingSectionGoesAtTheEnd", "[options]\nmusic = on", Settings(true, true, false),
                   {false, false, true}, "[options]\nmusic = on\n\n[display]\nfullscreen = off\n"},
        UpdateCase{"WindowsLineEndsStay", "[Options]\r\nMusic=on\r\n\r\n[display]\r\nfullscreen = on\r\n",
                   Settings(false, true, false), {true, false, true},
                   "[Options]\r\nMusic=off\r\n\r\n[display]\r\nfullscreen = off\r\n"},
        UpdateCase{"EveryCopyOfTheSettingChanges", "[options]\nmusic = on\n[options]\nmusic = on\n",
                   Settings(false, true, true), {true, false, false}, "[options]\nmusic = off\n[options]\nmusic = off\n"},
        UpdateCase{"ASettingOfAnotherSectionIsNotTheGames", "[other]\nmusic = on\n", Settings(false, true, true),
                   {true, false, false}, "[other]\nmusic = on\n\n[options]\nmusic = off\n"},
        UpdateCase{"AnEmptyValueAndAColon", "[options]\nmusic =\nsound: on\n", Settings(false, false, true),
                   {true, true, false}, "[options]\nmusic = off\nsound: off\n"},
        // The reader stops at a byte 0: a setting after it is not the one
        // read, and the change goes where it is read.
        UpdateCase{"NothingIsWrittenAfterAByteZero", std::string("[options]\nmusic = off\n\0\nsound = on\n", 35),
                   Settings(false, false, true), {false, true, false},
                   std::string("[options]\nmusic = off\nsound = off\n\0\nsound = on\n", 47)},
        // Nor past the part of a long file the reader takes.
        UpdateCase{"NothingIsWrittenPastWhatTheStartReads",
                   "[options]\nmusic = off\n;" + std::string(MostSettingsBytes, '-') + "\n[options]\nsound = on\n",
                   Settings(false, false, true), {false, true, false},
                   "[options]\nmusic = off\nsound = off\n;" + std::string(MostSettingsBytes, '-') +
                       "\n[options]\nsound = on\n"},
        // A line that begins with a blank after a setting is more of that
        // setting's value to the reader, not a setting of its own.
        UpdateCase{"AnIndentedLineIsMoreOfTheValueAbove", "[options]\nmusic = on\n  sound = on\n",
                   Settings(true, false, true), {false, true, false},
                   "[options]\nmusic = on\n  sound = on\nsound = off\n"},
        UpdateCase{"AValueGoingOnOnTheNextLineIsWrittenAnew", "[options]\nmusic = on\n  off\n",
                   Settings(true, true, true), {true, false, false}, SettingsText(Settings(true, true, true))},
        // The reader takes a section's name as it stands between the brackets.
        UpdateCase{"ASectionNameWithBlanksIsAnotherSection", "[ options ]\nmusic = on\n", Settings(false, true, true),
                   {true, false, false}, "[ options ]\nmusic = on\n\n[options]\nmusic = off\n"},
        // The furthest world goes with the campaign's switches, and an older
        // copy of the game, which knows no such setting, only says so.
        UpdateCase{"TheWorldJoinsTheCampaignsSection", "[campaign]\nopen = on\nplay = on\n\n[other]\nx = 1\n",
                   WithWorld(WithCampaign(Settings(true, true, true), true, true), 3),
                   {false, false, false, false, false, true},
                   "[campaign]\nopen = on\nplay = on\nworld = 3\n\n[other]\nx = 1\n"},
        UpdateCase{"TheWorldIsChangedWhereItStands", "[campaign]\nworld = 2 ; reached\nopen = on\n",
                   WithWorld(WithCampaign(Settings(true, true, true), true, true), 4),
                   {false, false, false, false, false, true}, "[campaign]\nworld = 4 ; reached\nopen = on\n"},
        UpdateCase{"AByteOrderMarkBeforeTheFirstSection", "\xEF\xBB\xBF[options]\nmusic = on\n",
                   Settings(false, true, true), {true, false, false}, "\xEF\xBB\xBF[options]\nmusic = off\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsFileTest, AReadOnlyFileIsLeftAloneAndSaidOnce)
{
    const std::string text = "[options]\nmusic = on\n";
    WriteSettings(text);
    // Takes away every right to write before the keeper is made, so both saves below meet a
    // read-only file.
    fs::permissions(SettingsPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SettingsKeeper keeper(SettingsPath().string(), Settings(true, true, true), Settings(true, true, true));
    ::testing::internal::CaptureStderr();
    keeper.Observe(Settings(false, true, true));
    keeper.Finish();
    // A second change after a failed save, to show that the keeper does not repeat its message:
    // the count below allows one line for both.
    keeper.Observe(Settings(false, false, true));
    keeper.Finish();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The right to write must come back only after the last Finish, or a save could succeed and
    // the text compared below would have changed.
    fs::permissions(SettingsPath(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(SettingsPath()), text);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("read-only"), std::string::npos) << said;
}

TEST_F(SettingsFileTest, ASettingsFileThatCannotBeWrittenIsOneLineWithTheReason)
{
    // A file where the folder should be.
    std::ofstream(config_ / "corvanel") << "in the way";
    SettingsKeeper keeper(SettingsPath().string(), Settings(true, true, true), Settings(true, true, true));
    ::testing::internal::CaptureStderr();
    keeper.Observe(Settings(false, true, true));
    keeper.Finish();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // With a plain file at corvanel, the path runs through something that is not a folder, for
    // which the system's error is ENOTDIR. The text comes from strerror, so the test follows the
    // wording of the system it runs on.
    EXPECT_EQ(said, "corvanel: the settings could not be saved in " + SettingsPath().string() + ": " +
                        std::strerror(ENOTDIR) + "\n");
}

TEST_F(SettingsFileTest, BadBytesAreWrittenEscaped)
{
    // An escape sequence that would clear the terminal, a byte that is no
    // UTF-8, and a name in UTF-8 that is printed as it is.
    WriteSettings("[options]\nmus\x1b[2Jic = on\nsound = \xff\xfe\nzoë = on\n");
    std::string said;
    // The settings returned don't matter here, only the messages: each of the three lines is a
    // problem whose message quotes the bytes from the file.
    LoadQuietly(said);
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find('\xff'), std::string::npos) << said;
    EXPECT_NE(said.find("mus\\x1b[2Jic"), std::string::npos) << said;
    EXPECT_NE(said.find("\\xff\\xfe"), std::string::npos) << said;
    EXPECT_NE(said.find("zoë"), std::string::npos) << said;
}

TEST(PrintableText, KeepsTextAndUtf8AndEscapesTheRest)
{
    EXPECT_EQ(PrintableText("plain text"), "plain text");
    EXPECT_EQ(PrintableText("Ольга 張"), "Ольга 張");
    // Again an explicit length, 6, to carry the byte 0. The tab is escaped too, so being a blank
    // does not let a control character through.
    EXPECT_EQ(PrintableText(std::string("a\0b\tc\x7f", 6)), "a\\x00b\\x09c\\x7f");
    EXPECT_EQ(PrintableText("\xc3"), "\\xc3") << "a sequence cut short";
    // These two bytes follow the pattern of a two-byte sequence but would decode to '/', which
    // UTF-8 allows only as the single byte 0x2f. The surrogate below would decode to U+D800, which
    // is no character in UTF-8 either. Checking the pattern of the bytes is not enough; the value
    // has to be checked as well.
    EXPECT_EQ(PrintableText("\xc0\xaf"), "\\xc0\\xaf") << "an overlong slash";
    EXPECT_EQ(PrintableText("\xed\xa0\x80"), "\\xed\\xa0\\x80") << "a surrogate";
}

// Another copy of the game holds the settings file's lock and does not let
// go. Switching a setting does not wait for it; the game's end waits a
// bounded time, then leaves the change kept beside the file and says so; the
// next start reads it, and its keeper puts it into the file.
TEST_F(SettingsFileTest, AChangeWhileAnotherCopyHoldsTheLockIsKeptAndTakenInNextTime)
{
    WriteSettings("[options]\nmusic = on\n");
    {
        SettingsKeeper keeper(SettingsPath().string(), Settings(true, true, true), Settings(true, true, true));
        // Taken after the keeper is made and before the change, so the keeper finds the lock held
        // when it has something to save. Being declared later, it is also released before the
        // keeper is destroyed at the end of the block.
        const FileLock anotherCopy(SettingsPath().string());
        ASSERT_TRUE(anotherCopy.Held());
        keeper.Observe(Settings(false, true, true));
        ::testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        // The wait asked for is 200 milliseconds. The check below allows 5 seconds, so a slow
        // machine does not fail the test while a wait without end would.
        keeper.FinishWithin(std::chrono::milliseconds(200));
        const auto waited = std::chrono::steady_clock::now() - start;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(waited, std::chrono::seconds(5));
        EXPECT_NE(said.find("another copy of the game kept it locked"), std::string::npos) << said;
        // The file itself must be untouched while the other copy holds the lock; the change may
        // only lie beside it.
        EXPECT_EQ(ReadBytes(SettingsPath()), "[options]\nmusic = on\n");
    }
    std::string said;
    EXPECT_EQ(LoadQuietly(said), Settings(false, true, true)) << "the change kept beside the file is read";
    // Saved and running settings are equal and nothing is observed, so this keeper has no change
    // of its own. The "music = off" found after Finish can come only from the change left beside
    // the file.
    SettingsKeeper next(SettingsPath().string(), Settings(false, true, true), Settings(false, true, true));
    next.Finish();
    EXPECT_EQ(ReadBytes(SettingsPath()), "[options]\nmusic = off\n");
    // After the change is taken in, settings.ini must be alone in its folder: neither the kept
    // change nor anything used for the locking may stay behind, or a later start could take in the
    // old change again.
    for (const auto& entry : fs::directory_iterator(SettingsPath().parent_path()))
        EXPECT_EQ(entry.path().filename(), "settings.ini") << "no file left beside it";
}
