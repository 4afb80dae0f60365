// The message shown for 200 frames between levels and at the end of a game.
#include "game/transition.h"

#include "base/conversions.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "game/level_table.h"
#include "game/pause.h"
#include "game/playfield.h"
#include "game/snake.h"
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

// The 201st frame hands over: to the next level, or, after the last level
// or the last snake, to the high-score table. Returns whether it did.
bool EndTransition()
{
    if (Transition.NextLevelPending && Game.Level <= LevelsOfGame()) {
        Transition.TransitionCounter = 0;
        AskForHandOver(HandOver::NextLevel);
        Game.Lives = LivesEnteringLevel(Game.Level, Game.Lives);
        ResetSnake();
        BuildPlayfield();
    } else if (Transition.NextLevelPending && Game.Level > LevelsOfGame()) {
        Transition.TransitionCounter = 0;
        AskForHandOver(HandOver::GameEnded);
        // The score stays for the high-score table; the field is ready for
        // the next game.
        Game.Level = 1;
        ResetSnake();
        BuildPlayfield();
    } else if (Transition.GameOver) {
        Transition.TransitionCounter = 0;
        AskForHandOver(HandOver::GameEnded);
        // An Escape pressed while the message ran and still held leaves the
        // table only when pressed again, as after the other hand-overs.
        LatchHeldKeys();
    } else {
        return false;
    }
    Transition.SplashPlayed = false;
    Transition.NextLevelPending = false;
    Transition.GameOver = false;
    return true;
}

// Escape during a message, between levels, at the end of a game or after
// the last level, paused or not, does what it does in play: the game is
// given up for the high-score table, which judges the score as it stands.
void LeaveForHighScores()
{
    EndPause();
    const bool missionComplete = Transition.NextLevelPending && Game.Level > LevelsOfGame();
    Transition.TransitionCounter = 0;
    AskForHandOver(HandOver::GameGivenUp);
    if (missionComplete) {
        // As the end of the message would have left it: the field ready
        // for the next game.
        Game.Level = 1;
        ResetSnake();
        BuildPlayfield();
    }
    Transition.SplashPlayed = false;
    Transition.NextLevelPending = false;
    Transition.GameOver = false;
}

// A fresh Escape while the message is the screen shown. Escape pressed in
// the very frame play ended has already put the table up under the message;
// the table's own Escape then answers.
bool EscapePressedOnMessage()
{
    return KeyPressedOn(KeyEscape, &ScreenFlagSet::TransitionScreen) && !ScreenFlags.HighScoreScreen
        && !ScreenFlags.MainMenu;
}

// The texts follow the flags as the end of the transition left them: in
// the handing-over frame the world line is gone and the message stays.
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

void TransitionStep()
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
        if (EscapePressedOnMessage())
            LeaveForHighScores();
        return;
    }

    ++Transition.TransitionCounter;
    DrawMenuBackground();

    if (!Transition.SplashPlayed) {
        Transition.SplashPlayed = true;
        PlaySound(Assets.Splash);
    }

    bool handedOver = false;
    if (Transition.TransitionCounter > TransitionFrames)
        handedOver = EndTransition();

    WriteTransitionTexts();

    // A message handed over to play in this frame leaves play's own Escape
    // to act.
    if (!handedOver && EscapePressedOnMessage())
        LeaveForHighScores();
}
