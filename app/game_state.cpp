// The game's module-level state, one object per part of the game, all defined
// here so that one call can put everything back to its start values.
#include "app/game_state.h"

#include "app/input_state.h"
#include "app/screen_flow.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "screens/credits_screen.h"
#include "screens/font_writer.h"
#include "screens/help_screen.h"
#include "screens/main_menu.h"

ScreenFlagSet ScreenFlags;
ShellState Shell;
InputState Input;
TextCursorPosition TextCursor;
MenuState Menu;
CreditsState Credits;
TStringList HelpLines;
GameplayState Game;
SnakeState Snake;
TransitionState Transition;
ScoreTableState ScoreTable;
HighScoreState HighScores;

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
