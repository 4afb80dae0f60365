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

// Centred on the screen in large cells: the world line on row 12, the
// message on row 13.
void WriteCentred(const std::string& text, int rowAboveCentre)
{
    TextCursor.Column = ScreenWidth / (2 * LargeCellWidth) - static_cast<int>(text.size()) / 2;
    TextCursor.Row = ScreenHeight / (2 * LargeCellHeight) - rowAboveCentre;
    WriteText(text);
}

// A fresh Escape while the message is the screen shown. Escape pressed in
// the very frame play ended has already put the table up beside the
// message, and the table (or the menu after it) answers its own Escape.
bool EscapePressedOnMessage(bool onlyScreenUp)
{
    return KeyPressedOn(KeyEscape, &ScreenFlagSet::TransitionScreen) && onlyScreenUp;
}

void WriteTransitionTexts()
{
    if (Transition.NextLevelPending && Game.Level <= LevelsOfGame()) {
        // The world the new level lies in, as the panel of the last frame
        // of play named it.
        Transition.WorldLine = WorldNames[WorldIndex(Game.Level)] + " World";
        Transition.MessageLine = "LEVEL: " + IntToStr(Game.Level);
        WriteCentred(Transition.WorldLine, 2);
    }
    if (Transition.GameOver)
        Transition.MessageLine = "GAME OVER";
    if (Game.Level > LevelsOfGame())
        Transition.MessageLine = "YOU HAVE COMPLETED YOUR MISSION !!!";
    WriteCentred(Transition.MessageLine, 1);
}

} // namespace

void TransitionStep(bool onlyScreenUp)
{
    // The mission-complete message of the three levels unlocks the campaign
    // for good; the settings file keeps it from the end of this frame.
    if (Transition.NextLevelPending && Game.Level > LevelsOfGame() && !Campaign.Playing)
        Campaign.Unlocked = true;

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
