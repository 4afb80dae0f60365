// F12 keeps a picture of the screen and shows a notice, and does nothing
// else: a recorded game with F12 pressed on every screen, tapped and held
// across other keys, still draws every frame exactly as recorded, and every
// press gave one picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/screenshots.h"
#include "platform/key_codes.h"
#include "platform/user_folders.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"
#include "tools/headless/input_script.h"
#include "tools/headless/state_line.h"

namespace fs = std::filesystem;

TEST(ScreenshotKey, LeavesEveryFrameOfARecordedGameAsItWas)
{
    const fs::path replays = fs::path(SourceFolder()) / "tests/replays";
    std::ifstream in(replays / "scripts/record_saved.script");
    const InputScript script = ParseInputScript(in);
    std::ifstream recorded(replays / "expected/record_saved.hashes");
    std::vector<std::string> expected;
    for (std::string line; std::getline(recorded, line);)
        expected.push_back(line);
    ASSERT_FALSE(expected.empty());

    const fs::path pictures = fs::path(PicturesFolder()) / "Corvanel";
    fs::remove_all(pictures);

    // Taps on the intro, the menu, in play, on a transition and in name
    // entry; held down across the Escape that ends the game (whose latch a
    // release would clear), and across letters typed into the name.
    const std::set<int> taps = {0, 3, 6, 200, 1658, 3061, 3063, 3071};
    const int pressAt = 3055, releaseAt = 3066;

    RunFolderCopy folder;
    HeadlessGame::Options options;
    options.hashFrames = true;
    HeadlessGame game(folder.Path(), options);
    std::vector<std::string> actual;
    int presses = 0;
    PlayScript(game, script, 0, [&](int frame, const std::vector<std::string>&) {
        // The frame the game drew: F12's notice is shown over it and is
        // never part of it.
        actual.push_back(FrameLine(frame, game.Buffer().Hash(), GameStateLine()));
        // For the next frame's message pass.
        if (taps.count(frame + 1)) {
            game.Tap(KeyF12);
            ++presses;
        }
        if (frame + 1 == pressAt) {
            game.Press(KeyF12);
            ++presses;
        }
        if (frame + 1 == releaseAt)
            game.Release(KeyF12);
    });
    WaitForScreenshots();

    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first frame changed by F12";
    size_t pictures_taken = 0;
    for (const auto& entry : fs::directory_iterator(pictures)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        ++pictures_taken;
    }
    EXPECT_EQ(pictures_taken, static_cast<size_t>(presses));
}
