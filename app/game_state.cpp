// One call that puts the state of every part of the game back to its start
// values; each part defines its state object beside its own code.
#include "app/game_state.h"

#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/main_menu.h"

void ResetAllGameState()
{
    ScreenFlags = {};
    Shell = {};
    Input = {};
    TextCursor = {};
    Menu = {};
    Credits = {};
    HelpLines.Clear();
    Game = {};
    Snake = {};
    Transition = {};
    ScoreTable.ScoreLines.Clear();
    ScoreTable.StoredScoreLines.Clear();
    HighScores = {};
}
