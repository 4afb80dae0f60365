// The message shown for 200 frames between levels and at the end of a game.
// What comes after it (the next level, the high-score table) is the shell's
// to set up (app/screen_flow.cpp): the message only says it has ended, or
// that the player gave the game up.
#include "game/transition.h"

#include "base/conversions.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/gameplay.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "game/level_table.h"
#include "game/pause.h"
#include "platform/key_codes.h"

TransitionState Transition;

namespace {

constexpr int MiddleRow = ScreenHeight / (2 * LargeCellHeight);

// Centred on the screen in large cells: the world line on row 12, the
// message on row 13.
void WriteCentred(const std::string& text, int rowAboveCentre)
{
    TextCursor.Column = ScreenWidth / (2 * LargeCellWidth) - static_cast<int>(text.size()) / 2;
    TextCursor.Row = MiddleRow - rowAboveCentre;
    WriteText(text);
}

// A fresh Escape while the message is the screen shown. Escape pressed in
// the very frame play ended has already put the table up beside the
// message, and the table (or the menu after it) answers its own Escape.
bool EscapePressedOnMessage(bool onlyScreenUp)
{
    return KeyPressedOn(KeyEscape, &ScreenFlagSet::TransitionScreen) && onlyScreenUp;
}

// The heads of `count` snakes in a row, centred, a little below the top of
// the large row `row` (clear of the line above): the snakes a new world
// brings.
void DrawHeads(int count, int row)
{
    const int left = ScreenWidth / 2 - count * SnakeCellSize / 2;
    const int top = row * LargeCellHeight + LargeCellHeight / 4;
    for (int i = 0; i < count; ++i)
        DisplayDev->Back.Copy(Assets.SnakeSprites, left + i * SnakeCellSize, top,
                              Rect{0, 0, SnakeCellSize, SnakeCellSize});
}

// A campaign game has entered a new world: the card of the world cleared,
// around the usual lines of the next level, and the snakes the new world
// brings (LivesEnteringLevel, which the end of the message gives).
bool EnteringNewWorld()
{
    return Campaign.Playing && Transition.NextLevelPending && Game.Level > 1 &&
           Game.Level <= LevelsOfGame() && Game.Level % LevelsPerWorld == 1;
}

void WriteWorldCard()
{
    WriteCentred(WorldNames[WorldIndex(Game.Level - 1)] + " WORLD CLEARED !", 6);
    const int gained = LivesEnteringLevel(Game.Level, Game.Lives) - Game.Lives;
    const std::string newWorld = WorldNames[WorldIndex(Game.Level)] + " WORLD";
    if (gained <= 0) {
        WriteCentred("ALL YOUR SNAKES ARE HERE: NO ROOM FOR MORE", -2);
        return;
    }
    WriteCentred(gained == 1 ? newWorld + " BRINGS A NEW SNAKE" : newWorld + " BRINGS " + IntToStr(gained) + " NEW SNAKES",
                 -2);
    DrawHeads(gained, MiddleRow + 3);
}

// The campaign's end, after level 50: its own lines in place of the
// three-level game's mission complete.
void WriteCampaignEnding()
{
    WriteCentred(WorldNames[WorldCount - 1] + " WORLD CLEARED !", 5);
    WriteCentred("ALL FIFTY LEVELS ARE YOURS.", 3);
    WriteCentred("FINAL SCORE: " + IntToStr(Game.Score), -1);
    if (!Campaign.Ranked)
        WriteCentred("A PRACTICE GAME: NO HIGH-SCORE TABLE", -3);
}

void WriteTransitionTexts()
{
    if (Transition.NextLevelPending && Game.Level <= LevelsOfGame()) {
        // The world the new level lies in, as the panel of the last frame
        // of play named it.
        Transition.WorldLine = WorldNames[WorldIndex(Game.Level)] + " World";
        Transition.MessageLine = "LEVEL: " + IntToStr(Game.Level);
        WriteCentred(Transition.WorldLine, 2);
        if (EnteringNewWorld())
            WriteWorldCard();
    }
    if (Transition.GameOver)
        Transition.MessageLine = "GAME OVER";
    if (Game.Level > LevelsOfGame()) {
        if (Campaign.Playing) {
            Transition.MessageLine = "THE CAMPAIGN IS COMPLETE !!!";
            WriteCampaignEnding();
        } else {
            Transition.MessageLine = "YOU HAVE COMPLETED YOUR MISSION !!!";
        }
    }
    WriteCentred(Transition.MessageLine, 1);
}

} // namespace

void TransitionStep(bool onlyScreenUp)
{
    // A paused transition shows its message and does not count: it goes on
    // from the same frame, its splash still to come if it had not sounded.
    if (Pause.Paused) {
        DrawMenuBackground();
        DisplayDev->Back.Dim({0, 0, ScreenWidth, ScreenHeight});
        WriteTransitionTexts();
        DrawPausedMessage(ScreenWidth / 2, PausedMessageRow);
        if (EscapePressedOnMessage(onlyScreenUp))
            AskForHandOver(HandOver::GameGivenUp);
        return;
    }

    ++Transition.TransitionCounter;
    DrawMenuBackground();

    if (!Transition.SplashPlayed) {
        Transition.SplashPlayed = true;
        PlaySound(Assets.Splash);
    }

    // The 201st frame hands over, to the next level or to the high-score
    // table. Its message stays on screen in that frame; the world line is
    // already gone.
    if (Transition.TransitionCounter > TransitionFrames && (Transition.NextLevelPending || Transition.GameOver)) {
        WriteCentred(Transition.MessageLine, 1);
        AskForHandOver(HandOver::MessageEnded);
        // A message handed over to play in this frame leaves play's own
        // Escape to act.
        return;
    }

    WriteTransitionTexts();
    if (EscapePressedOnMessage(onlyScreenUp))
        AskForHandOver(HandOver::GameGivenUp);
}
