#pragma once

// The real game run headless from the menu into play, with the font, snake
// and tile sheets swapped for stand-ins whose colours can be read back.

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/screen_flow.h"
#include "core/assets.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/level_table.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/test_sheets.h"
#include "game/transition.h"
#include "platform/key_codes.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver_ = std::make_unique<HeadlessGame>(GameFolder());
        Assets.Font = test_sheets::FontSheet();
        Assets.SnakeSprites = test_sheets::SnakeSheet();
        Assets.Items = test_sheets::ItemSheet();
        // Past the intro to the main menu, and the Space released again.
        driver_->Tap(KeySpace);
        driver_->Frames(2);
    }

    void TearDown() override { driver_.reset(); }

    // The folder the game runs in: the generated game data unless a test
    // needs some of it missing.
    virtual std::string GameFolder() { return RunFolder(); }

    // What the menu's first entry does.
    void StartGame()
    {
        ASSERT_TRUE(ScreenFlags.MainMenu);
        NewGameFromMenu();
    }

    HeadlessGame& Driver() { return *driver_; }
    const BackBuffer& Frame() const { return driver_->Buffer(); }

    GridCell& Cell(int column, int row) { return Game.Playfield[row * 30 + column]; }

    // Leaves one good item, on (12, 15), which the snake takes in the
    // twelfth frame after Left.
    void LeaveOneGoodItemInTheWay()
    {
        for (GridCell& cell : Game.Playfield)
            if (cell.Code == GoodItem)
                cell.Code = Empty;
        Cell(12, 15).Code = GoodItem;
    }

    // Runs frames until `done` holds; fails after `limit` frames.
    template <typename Predicate>
    int FramesUntil(Predicate done, int limit)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            driver_->Frame();
            if (done())
                return frames;
        }
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return -1;
    }

    // Pixels of a text in the game's font that are not as the writer draws
    // it at (column, row) in cells of the given size.
    int TextMismatches(const std::string& text, double column, double row, int cellWidth, int cellHeight) const
    {
        const std::string_view alphabet(FontAlphabet);
        int wrong = 0;
        for (char c : text) {
            const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            const size_t k = alphabet.find(upper);
            if (k == std::string_view::npos)
                continue;
            wrong += test_sheets::GlyphMismatches(Frame(), test_sheets::GlyphCell(column, row, cellWidth, cellHeight),
                                                  static_cast<int>(k));
            column += 1;
        }
        return wrong;
    }

private:
    std::unique_ptr<HeadlessGame> driver_;
};
