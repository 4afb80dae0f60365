/*
 * Writes the two text files of the run folder, the help screen and the starting high scores. Both
 * are collected in a TStringList and saved through SaveStringList, and both writers create the
 * folder they need first. The help text is written on every run, while an existing score file is
 * left alone.
 */
#include "tools/game_data/text_files.h"

#include <filesystem>

#include "base/conversions.h"
#include "core/game_files.h"
#include "files/string_list_file.h"
#include "scores/score_file.h"

// The line breaks and leading spaces are the layout: continuation lines are indented by 13 spaces
// to stand under the text after the label. The text states rules and keys of the game, so a change
// to those has to be repeated here.
std::vector<std::string> HelpTextLines()
{
    // Only letters, digits, space and : - . , % $ ! can be drawn by the
    // game's font; anything else would be skipped and close up the line.
    return {
        "              HOW TO PLAY CORVANEL",
        "",
        "Guide the snake across the field and eat.",
        "",
        "Arrow keys:  steer the snake, or choose on a menu,",
        "             Enter or Space opens the choice.",
        "Space:       stop the head - the body keeps coming,",
        "             so get moving again quickly!",
        "P, Pause:    pause the game, and go on again.",
        "Escape:      leave the game or any screen.",
        "Gamepad:     d-pad or stick steers, A opens, B and",
        "             Back go back, X stops, Start pauses.",
        "",
        "Good items:  level number times 10 points,",
        "             and the snake grows by one.",
        "Bad items:   cost the same points while your score",
        "             is above 0 - and they grow it too.",
        "Walls and your own body cost a snake. You have four",
        "snakes: eat every good item to clear the level.",
        "",
        "High scores: beat an entry of the table and type",
        "             your name with the lower-case letters,",
        "             then press Enter to keep it. On a pad:",
        "             Up, Down choose a letter, A takes it,",
        "             Left deletes, Start keeps the name.",
        "           Good luck, and mind your tail!",
    };
}

void WriteHelpFile(const std::string& runFolder)
{
    // create_directories accepts a folder that already exists, so this can run again and again.
    std::filesystem::create_directories(std::filesystem::path(runFolder) / "data");
    TStringList help;
    for (const std::string& line : HelpTextLines())
        help.Add(line);
    SaveStringList(help, (std::filesystem::path(runFolder) / HelpFilePath).string());
}

// Returns true only if it wrote the file. An existing one is never touched, so scores that players
// have earned survive another run.
bool WriteScoreFileIfMissing(const std::string& runFolder)
{
    const std::filesystem::path path = std::filesystem::path(runFolder) / ScoreFilePath;
    if (std::filesystem::exists(path))
        return false;
    // The folder is taken from the path itself, so it follows ScoreFilePath if that changes.
    std::filesystem::create_directories(path.parent_path());
    TStringList scores;
    for (int i = 0; i < StartingScoreLines().Count(); ++i)
        scores.Add(ScrambleLine(StartingScoreLines()[i]));
    SaveStringList(scores, path.string());
    return true;
}
