// The high-score screen: the table, the record check after a game, and the
// name the player types for a new record.
#include "scores/high_score_screen.h"

#include <string>

#include "base/conversions.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/gameplay.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"

NameEntryState NameEntry;

namespace {

// Rows of the table start on text row 9; names start in column 21, which the
// number column in front of them ("1.  " to "10. ") always fills to.
constexpr int FirstTableRow = 9;
constexpr int NumberColumn = 17;
constexpr int NameColumn = 21;
constexpr int ScoreEndColumn = 37;

// The letters a pad cycles through; the space shows as a dash under the
// cursor, since a space cannot be seen.
constexpr char PadLetters[] = "abcdefghijklmnopqrstuvwxyz ";
constexpr int PadLetterCount = static_cast<int>(sizeof PadLetters) - 1;
constexpr char ShownForSpace = '-';
// The letter under the cursor blinks, on and off for this many frames each,
// so that it is not taken for a letter of the name.
constexpr int PadLetterBlinkFrames = 16;

// The bar under the pad's letter: the font's dash, half a row lower.
constexpr const char* PadCursorBar = "-";
constexpr double PadCursorBarDrop = 0.5;

constexpr const char* PadPrompt = "UP, DOWN: LETTER   A: TAKE   LEFT: DELETE   START: KEEP";

constexpr int PromptX = 240;
constexpr int PromptY = 560;
constexpr Colour PromptColour{255, 0, 0};

void DrawTableRows()
{
    const TStringList& lines = ScoreTable.ScoreLines;
    for (int k = 0; k < lines.Count(); ++k) {
        // A row that starts below the screen shows nothing, and neither does
        // any row after it: a damaged table of thousands of lines must not
        // cost the frame the drawing of every one of them.
        if ((k + FirstTableRow) * LargeCellHeight + TextMargin >= ScreenHeight)
            break;
        // One space less after the last number, so that "10. " takes the same
        // four cells as "9.  " and every name lines up in one column.
        const bool last = k == lines.Count() - 1;
        TextCursor = {static_cast<double>(NumberColumn), static_cast<double>(k + FirstTableRow)};
        WriteText(IntToStr(k + 1) + (last ? ". " : ".  "));
        // A damaged table's name or score of a million characters is drawn
        // as far as it reaches the screen, and the rest is never gone over.
        WriteText(LargeTextOnScreen(ScoreNameOf(lines[k])));

        // Drawn as it stands in the table, even when it is not a number.
        TextCursor = {static_cast<double>(ScoreEndColumn), static_cast<double>(k + FirstTableRow)};
        WriteTextRightAligned(RightAlignedTextOnScreen(ScoreTextOf(lines[k])));
    }
}

void HidePadLetter()
{
    NameEntry.PadLetterShown = false;
    NameEntry.PadLetter = 0;
    NameEntry.PadLetterFrames = 0;
}

// Right after the typed name, where the next letter will go; not once the
// name is full. The letter blinks, and a bar under it stays, so that even
// a still frame shows where the name ends.
void DrawPadLetter()
{
    if (!NameEntry.PadLetterShown || NameEntry.TypedLength >= MaxNameLength)
        return;
    const TextCursorPosition at = TextCursor;
    TextCursor.Row = at.Row + PadCursorBarDrop;
    WriteText(PadCursorBar);
    TextCursor = at;
    const int frame = NameEntry.PadLetterFrames++;
    if (frame / PadLetterBlinkFrames % 2 != 0)
        return;
    const char letter = PadLetters[NameEntry.PadLetter];
    WriteText(std::string(1, letter == ' ' ? ShownForSpace : letter));
}

// The prompt under the table: the keys to press, or the pad's buttons when
// the last press came from a pad, in the game's own small letters.
void DrawNamePrompt()
{
    if (!Input.LastInputFromPad) {
        DisplayDev->Back.SystemText("TYPE YOUR NAME AND PRESS ENTER", PromptX, PromptY, PromptColour);
        return;
    }
    const int length = static_cast<int>(std::char_traits<char>::length(PadPrompt));
    TextCursor = {static_cast<double>((ScreenWidth / SmallCellWidth - length) / 2),
                  static_cast<double>(PromptY / SmallCellHeight)};
    WriteSmallText(PadPrompt);
}

// Stores the typed name with the score the record went in with, which the
// entry's line holds: Enter, or a new game started while the name was
// still pending.
void ConfirmName()
{
    NameEntry.TypedLength = 0;
    NameEntry.NameEntryActive = false;
    HidePadLetter();

    std::string oldName;
    std::string recordScore;
    SplitScoreLine(ScoreTable.ScoreLines[NameEntry.NewRecordIndex], oldName, recordScore);
    ScoreTable.ScoreLines.Set(NameEntry.NewRecordIndex, NameEntry.TypedName + "|" + recordScore);

    // Written on the writer thread, merged into the table as the file holds
    // it then; a save that cannot be made raises out of the next frame, the
    // shell shows the error, and the entry stays in the table and goes
    // into the next save, and the one made as the game ends.
    KeepNamedRecord(NameEntry.TypedName + "|" + recordScore);
}

// The last game's score is judged only by the table of its own kind, and
// never when it began past the first level.
bool MayEnterShownTable(const LastGame& game)
{
    return game.Ranked && game.Table == ShownScoreTable();
}

void DrawNameEntry()
{
    TextCursor = {static_cast<double>(NameColumn), static_cast<double>(NameEntry.NewRecordIndex + FirstTableRow)};
    WriteText(NameEntry.TypedName);
    DrawPadLetter();
    DrawNamePrompt();

    // Enter is read held, not latched: it confirms in the first frame it is
    // down, even the frame in which the record was inserted.
    if (KeyHeld(KeyEnter))
        ConfirmName();
}

} // namespace

void HighScoreStep(const LastGame& lastGame)
{
    DrawMenuBackground();
    // The campaign's table says so in its title, centred as the other's.
    if (ShownScoreTable() == ScoreTableKind::CampaignLevels) {
        TextCursor = {18.0, 6.0};
        WriteText("CAMPAIGN HIGH SCORES:");
    } else {
        TextCursor = {22.0, 6.0};
        WriteText("HIGH SCORES:");
    }

    if (!NameEntry.RecordInserted && MayEnterShownTable(lastGame))
        CheckForRecord();

    DrawTableRows();

    // While a name is entered, Enter keeps it and Space types; after, they
    // leave as a click does.
    const bool naming = NameEntry.NameEntryActive;
    if (naming)
        DrawNameEntry();

    // The latch keeps the Escape that ended play from leaving this screen at
    // once. The shell saves a record being named as typed on the way out.
    if (WayBackTaken(&ScreenFlagSet::HighScoreScreen, {.LeaveKeys = !naming, .EscapeAfterLatch = true}))
        AskForHandOver(HandOver::TableLeft);
}

void CheckForRecord()
{
    TStringList& lines = ScoreTable.ScoreLines;
    // Runs every frame until a record goes in, over however many lines a
    // damaged table holds: the score texts are read where they stand.
    for (int i = 0; i < lines.Count(); ++i) {
        // A damaged or hand-edited score is never beaten: the record goes
        // past it to the next entry that has a real score.
        int32_t entryScore = 0;
        if (!TryStrToInt(ScoreTextOf(lines[i]), entryScore))
            continue;

        if (entryScore < Game.Score && !NameEntry.RecordInserted) {
            NameEntry.NameEntryActive = true;
            NameEntry.NewRecordIndex = i;
            NameEntry.RecordInserted = true;
            HidePadLetter();
            // The new entry goes in front of the first lower one and the last
            // entry drops out, so the table keeps its length.
            std::string entry = "|";
            entry += IntToStr(Game.Score);
            lines.Insert(i, entry);
            lines.Delete(lines.Count() - 1);
        }
    }
}

// Letters, small or capital (Caps Lock or Shift on types the same letter),
// and the space: what the game's font shows of a name. Anything else would
// take a place of the ten and draw nothing.
bool NameCharacter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || character == ' ';
}

void TypeNameCharacter(char character)
{
    // Only the name being entered on the table takes characters: once the
    // player has left the table the keys are the menus' own.
    if (!NameEntry.NameEntryActive || !ScreenFlags.HighScoreScreen)
        return;

    // Each press types, even while another key is still held; a key held
    // down does not repeat (its repeats never reach the game).
    if (NameCharacter(character)) {
        if (NameEntry.TypedLength < MaxNameLength) {
            ++NameEntry.TypedLength;
            Input.KeyLatch = true;
            NameEntry.TypedName += AnsiUpperCase(std::string(1, character));
        }
        return;
    }

    // Backspace repeats while held.
    if (character == BackspaceCharacter && NameEntry.TypedLength > 0) {
        --NameEntry.TypedLength;
        if (!NameEntry.TypedName.empty())
            NameEntry.TypedName.pop_back();
    }
}

void SavePendingRecord()
{
    if (NameEntry.NameEntryActive)
        ConfirmName();
}

void ResetRecordCheckForNewGame()
{
    // A record whose name is still pending is saved with the name as far as
    // it was typed: the new game's score is then checked against the table
    // as it stands, so neither game's result waits on the other or is lost.
    SavePendingRecord();
    NameEntry.RecordInserted = false;
    NameEntry.TypedName.clear();
    NameEntry.TypedLength = 0;
    HidePadLetter();
}

void CyclePadLetter(int step)
{
    if (!NameEntry.NameEntryActive)
        return;
    if (NameEntry.PadLetterShown)
        NameEntry.PadLetter = ((NameEntry.PadLetter + step) % PadLetterCount + PadLetterCount) % PadLetterCount;
    NameEntry.PadLetterShown = true;
    NameEntry.PadLetterFrames = 0;
}

// Taken as a typed character is, under the same rules: one per release of
// a key or button, at most MaxNameLength. The letter stays under the
// cursor, now one place on, so that a double letter is one more press.
void TakePadLetter()
{
    if (!NameEntry.NameEntryActive)
        return;
    if (NameEntry.PadLetterShown)
        TypeNameCharacter(PadLetters[NameEntry.PadLetter]);
    NameEntry.PadLetterShown = true;
    NameEntry.PadLetterFrames = 0;
}

void ShowScoreTableOf(ScoreTableKind kind)
{
    if (kind == ShownScoreTable())
        return;
    if (NameEntry.NameEntryActive)
        ConfirmName();
    SwapInScoreTable(kind);
}
