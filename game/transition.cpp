// The start of a game, one frame of play, and the message shown for 200
// frames between levels and at the end of a game.
#include "game/transition.h"

#include "core/assets.h"
#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/settings.h"
#include "game/level_table.h"
#include "game/play_screen.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "platform/conversions.h"
#include "platform/key_codes.h"
#include "scores/high_score_screen.h"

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
// or the last snake, to the high-score table.
void EndTransition()
{
    if (Transition.NextLevelPending && Game.Level <= LastLevel) {
        Transition.TransitionCounter = 0;
        ScreenFlags.TransitionScreen = false;
        ScreenFlags.PlayScreen = true;
        ResetSnake();
        BuildPlayfield();
    } else if (Transition.NextLevelPending && Game.Level > LastLevel) {
        Transition.TransitionCounter = 0;
        ScreenFlags.TransitionScreen = false;
        ScreenFlags.PlayScreen = false;
        ScreenFlags.HighScoreScreen = true;
        // The score stays for the high-score table; the field is ready for
        // the next game.
        Game.Level = 1;
        ResetSnake();
        BuildPlayfield();
    } else if (Transition.GameOver) {
        Transition.TransitionCounter = 0;
        ScreenFlags.TransitionScreen = false;
        ScreenFlags.PlayScreen = false;
        ScreenFlags.HighScoreScreen = true;
        // An Escape pressed while the message ran and still held leaves the
        // table only when pressed again, as after the other hand-overs.
        LatchHeldKeys();
    } else {
        return;
    }
    Transition.SplashPlayed = false;
    Transition.NextLevelPending = false;
    Transition.GameOver = false;
}

} // namespace

void StartNewGame()
{
    ScreenFlags.MainMenu = false;
    ScreenFlags.PlayScreen = true;
    Game.Lives = NewGameLives;
    Game.Level = 1;
    Game.Score = 0;
    ResetSnake();
    BuildPlayfield();
    if (Shell.MusicOn)
        StartRandomTrack();
    // Each game's score is checked against the table: a record still being
    // named is saved as it stands.
    ResetRecordCheckForNewGame();
}

void PlayFrame()
{
    // The field is drawn before the snake moves, so an item collected in
    // this frame still shows under the head.
    DrawPlayBackground();
    DrawPlayfield();
    UpdateSnake();
    DrawHud();

    // Escape abandons the game for the high-score table, which judges the
    // score as it stands. The latch keeps that table from taking the same
    // press as its own Escape.
    if (KeyHeld(KeyEscape)) {
        ScreenFlags.PlayScreen = false;
        ScreenFlags.HighScoreScreen = true;
        Input.KeyLatch = true;
    }

    if (Transition.PlayFrameCounter > MouseLatchFrames) {
        Input.MouseLatch = false;
        Transition.PlayFrameCounter = 0;
    }
    ++Transition.PlayFrameCounter;
}

void TransitionFrame()
{
    ++Transition.TransitionCounter;
    DrawMenuBackground();

    if (!Transition.SplashPlayed) {
        Transition.SplashPlayed = true;
        PlaySound(Assets.Splash);
    }

    if (Transition.TransitionCounter > TransitionFrames)
        EndTransition();

    // The texts follow the flags as the end of the transition left them: in
    // the handing-over frame the world line is gone and the message stays.
    if (Transition.NextLevelPending && Game.Level <= LastLevel) {
        // WorldIndex is still the one the last frame of play worked out
        // from the new level.
        Transition.WorldLine = WorldNames[Game.WorldIndex] + " World";
        Transition.MessageLine = "LEVEL: " + IntToStr(Game.Level);
        WriteCentred(Transition.WorldLine, 2);
    }
    if (Transition.GameOver)
        Transition.MessageLine = "GAME OVER";
    if (Game.Level > LastLevel)
        Transition.MessageLine = "YOU HAVE COMPLETED YOUR MISSION !!!";
    WriteCentred(Transition.MessageLine, 1);
}
