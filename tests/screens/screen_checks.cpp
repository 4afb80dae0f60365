/*
 * Steers the headless game to a screen and compares 16-bit frames pixel by pixel. OpenMenu has to
 * come before ClickMenuEntry, since the click reaches an entry only once the menu shows.
 * Mismatches checks one sheet picture inside a frame, while DrawBackground and DrawExpectedText
 * build a page from the shared Assets sheets for Differences to compare whole.
 */
#include "screen_checks.h"

#include <cstring>

#include "core/assets.h"
#include "core/game_files.h"
#include "platform/key_codes.h"

namespace screen_checks {

namespace {

// Right and Bottom lie outside the box, so a box with equal edges holds no point.
bool Inside(Rect box, int x, int y)
{
    return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
}

} // namespace

void OpenMenu(HeadlessGame& game)
{
    game.Tap(KeySpace);
    game.Frame();
    game.Frame();
}

void ClickMenuEntry(HeadlessGame& game, int entry)
{
    game.Click(MenuEntryX, MenuEntryY(entry));
    game.Frame();
}

int Mismatches(const BackBuffer& frame, const SpriteSheet& sheet, Rect source, int x, int y, Rect skip)
{
    int count = 0;
    for (int sy = source.Top; sy < source.Bottom; ++sy) {
        for (int sx = source.Left; sx < source.Right; ++sx) {
            // With source.Left 240 and x 280, sheet column 245 is looked up at frame column 285.
            const int fx = x + sx - source.Left;
            const int fy = y + sy - source.Top;
            if (Inside(skip, fx, fy))
                continue;
            const uint16_t want = sheet.Pixel(sx, sy);
            if (sheet.Keyed() && want == 0)
                continue;
            if (frame.Pixel(fx, fy) != want)
                ++count;
        }
    }
    return count;
}

int Differences(const BackBuffer& a, const BackBuffer& b)
{
    int count = 0;
    for (int y = 0; y < 600; ++y) {
        const uint16_t* rowA = a.Row(y);
        const uint16_t* rowB = b.Row(y);
        for (int x = 0; x < 800; ++x)
            count += rowA[x] != rowB[x];
    }
    return count;
}

void DrawBackground(BackBuffer& target)
{
    const SpriteSheet& background = Assets.MenuBackground;
    target.Fill(0);
    target.Copy(background, 0, 0, Rect{0, 0, background.Width(), background.Height()});
}

void DrawExpectedText(BackBuffer& target, const std::string& text, double column, double row, double offset)
{
    const char* alphabet = FontAlphabet;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // strchr also finds the closing zero, which would pick a glyph past the last one.
        const char* found = c != '\0' ? std::strchr(alphabet, c) : nullptr;
        if (found == nullptr)
            continue;
        const int k = static_cast<int>(found - alphabet);
        const Rect glyph{20 * k + 1, 1, 20 * k + 20, 30};
        // Edges are truncated after the sum, so neighbours meet without a gap: column 1.5 runs
        // from 22 to 36, where column 2.5 begins.
        const Rect cell{static_cast<int>(14 * column + 1), static_cast<int>(21 * row + 1 - offset),
                        static_cast<int>((column + 1) * 14 + 1), static_cast<int>((row + 1) * 21 + 1 - offset)};
        target.StretchCopy(Assets.Font, glyph, cell);
        column += 1;
    }
}

} // namespace screen_checks
