/*
 * Turns script text into a checked list of commands and plays that list against a HeadlessGame.
 * ParseInputScript does the checking up front, so a bad key name, number or argument count stops
 * the run before it begins and names its line. The apply functions rely on this and convert
 * arguments without checking them again. PlayScript walks the list once with a single index, which
 * works only because the parser refuses frame numbers that go back.
 */
#include "tools/headless/input_script.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/key_codes.h"
#include "tools/headless/headless_game.h"

namespace {

// Names longer than one letter; KeyCodeByName handles the letters a to z before it looks here.
const std::map<std::string, int>& KeyNames()
{
    static const std::map<std::string, int> names = {
        {"escape", KeyEscape}, {"enter", KeyEnter}, {"space", KeySpace}, {"kpenter", KeyPadEnter},
        {"up", KeyArrowUp}, {"down", KeyArrowDown}, {"left", KeyArrowLeft}, {"right", KeyArrowRight}, {"backspace", KeyBackspace}, {"pause", KeyPause},
    };
    return names;
}

const std::map<std::string, PadButton>& PadButtonNames()
{
    static const std::map<std::string, PadButton> names = {
        {"a", PadButton::A}, {"b", PadButton::B}, {"x", PadButton::X}, {"y", PadButton::Y},
        {"back", PadButton::Back}, {"start", PadButton::Start}, {"up", PadButton::Up},
        {"down", PadButton::Down}, {"left", PadButton::Left}, {"right", PadButton::Right},
    };
    return names;
}

const std::map<std::string, PadAxis>& PadAxisNames()
{
    static const std::map<std::string, PadAxis> names = {
        {"leftx", PadAxis::LeftX}, {"lefty", PadAxis::LeftY}, {"rightx", PadAxis::RightX},
        {"righty", PadAxis::RightY}, {"lefttrigger", PadAxis::LeftTrigger}, {"righttrigger", PadAxis::RightTrigger},
    };
    return names;
}

int ToInt(const std::string& text, int line)
{
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        // std::stoi stops quietly at the first character it cannot use, so "12x" would pass as 12
        // without this test. A value that is no number or does not fit an int throws inside the
        // try, and both cases end in the one message below.
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("script line " + std::to_string(line) + ": '" + text + "' is not a number");
}

size_t ArgumentsOf(const std::string& verb)
{
    // "pad" is absent because its count depends on its first argument. "down" and "up" are listed
    // with 0, and the parser also lets them have one, the button.
    static const std::map<std::string, size_t> counts = {
        {"press", 1}, {"release", 1}, {"tap", 1}, {"move", 2}, {"down", 0}, {"up", 0},
        {"click", 2}, {"type", 1}, {"close", 0}, {"shot", 1}, {"end", 0}, {"focus", 1},
        {"campaign", 1}, {"reached", 1},
    };
    const auto it = counts.find(verb);
    // SIZE_MAX marks an unknown verb, since 0 is a proper count.
    return it == counts.end() ? SIZE_MAX : it->second;
}

[[noreturn]] void BadLine(int line, const std::string& why)
{
    throw std::runtime_error("script line " + std::to_string(line) + ": " + why);
}

// "pad attach", "pad detach", "pad press BUTTON", "pad release BUTTON",
// "pad axis AXIS VALUE".
void CheckPadCommand(const ScriptCommand& command)
{
    const auto& a = command.args;
    // The count includes the word itself: "attach" is 1, "press a" is 2 and "axis leftx 20000" is
    // 3. That leaves 0 free to mean a missing or unknown word.
    const size_t wanted = a.empty() ? 0
        : a[0] == "attach" || a[0] == "detach" ? 1
        : a[0] == "press" || a[0] == "release" ? 2
        : a[0] == "axis" ? 3
        : 0;
    if (wanted == 0)
        BadLine(command.line, "'pad' wants attach, detach, press, release or axis");
    // This has to come before the tests below, which read a[1] and a[2].
    if (a.size() != wanted)
        BadLine(command.line, "wrong number of arguments for 'pad " + a[0] + "'");
    if (wanted == 2 && PadButtonNames().count(a[1]) == 0)
        BadLine(command.line, "unknown pad button '" + a[1] + "'");
    if (wanted == 3) {
        if (PadAxisNames().count(a[1]) == 0)
            BadLine(command.line, "unknown pad axis '" + a[1] + "'");
        // The value is thrown away; the call is here for its error, which can still name the
        // script line.
        ToInt(a[2], command.line);
    }
}

void ApplyPadCommand(HeadlessGame& game, const ScriptCommand& command)
{
    // Needs a command that passed CheckPadCommand: a[0], the map lookups with at() and std::stoi
    // all count on it.
    const auto& a = command.args;
    if (a[0] == "attach")
        game.AttachPad();
    else if (a[0] == "detach")
        game.DetachPad();
    else if (a[0] == "press" || a[0] == "release")
        game.SetPadButton(PadButtonNames().at(a[1]), a[0] == "press");
    else if (a[0] == "axis")
        game.SetPadAxis(PadAxisNames().at(a[1]), std::stoi(a[2]));
}

} // namespace

int KeyCodeByName(const std::string& name)
{
    // Lower case only: "a" is a key name, while "A" falls through to the table and gives -1.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return KeyOfCharacter(name[0]);
    const auto it = KeyNames().find(name);
    return it == KeyNames().end() ? -1 : it->second;
}

InputScript ParseInputScript(std::istream& in)
{
    InputScript script;
    std::string text;
    int lineNumber = 0;
    int previousFrame = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // A # cuts off the rest of its line wherever it stands, so a remark may follow a command.
        // It also means no argument can contain one.
        const auto hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::string frameText;
        // Blank and remark lines end here, after they were counted, so the line numbers in
        // messages match the file.
        if (!(words >> frameText))
            continue;
        ScriptCommand command;
        command.line = lineNumber;
        command.frame = ToInt(frameText, lineNumber);
        if (!(words >> command.verb))
            throw std::runtime_error("script line " + std::to_string(lineNumber) + ": a command is missing");
        for (std::string word; words >> word;)
            command.args.push_back(word);
        if (command.verb == "pad") {
            CheckPadCommand(command);
        } else {
            const size_t wanted = ArgumentsOf(command.verb);
            const bool optionalButton = (command.verb == "down" || command.verb == "up") && command.args.size() == 1;
            if (wanted == SIZE_MAX)
            throw std::runtime_error("script line " + std::to_string(lineNumber) + ": unknown command '" + command.verb + "'");
            if (command.args.size() != wanted && !optionalButton)
                throw std::runtime_error("script line " + std::to_string(lineNumber) + ": wrong number of arguments for '" + command.verb + "'");
        }
        // args[0] is sure to exist, as the count was checked above. The key test below depends on
        // the same order.
        if (command.verb == "focus" && command.args[0] != "in" && command.args[0] != "out")
            BadLine(lineNumber, "'focus' wants in or out");
        // Equal frames are allowed, and such commands run in file order. A step back must be
        // refused because PlayScript compares only the next command with the current frame: one
        // that was already past would never match and would hold up all those after it.
        if (command.frame < previousFrame || command.frame < 0)
            throw std::runtime_error("script line " + std::to_string(lineNumber) + ": frames must not go back");
        for (const char* keyed : {"press", "release", "tap"})
            if (command.verb == keyed && KeyCodeByName(command.args[0]) < 0)
                throw std::runtime_error("script line " + std::to_string(lineNumber) + ": unknown key '" + command.args[0] + "'");
        // Checks the numbers now so that ApplyScriptInput can use std::stoi freely. Arguments of
        // other verbs, such as the word of "type", stay as text.
        for (const auto& arg : command.args)
            if (command.verb == "move" || command.verb == "click" || command.verb == "down" || command.verb == "up" ||
                command.verb == "campaign" || command.verb == "reached")
                ToInt(arg, lineNumber);
        previousFrame = command.frame;
        script.lastFrame = command.frame;
        script.commands.push_back(command);
        // Lines after "end" are not read at all, so mistakes in them raise no error.
        if (command.verb == "end")
            break;
    }
    return script;
}

void ApplyScriptInput(HeadlessGame& game, const ScriptCommand& command)
{
    // Expects a command from ParseInputScript. "end" comes through here as well and matches no
    // branch, so it does nothing; its work was done by setting lastFrame.
    const auto& a = command.args;
    if (command.verb == "press")
        game.Press(KeyCodeByName(a[0]));
    else if (command.verb == "release")
        game.Release(KeyCodeByName(a[0]));
    else if (command.verb == "tap")
        game.Tap(KeyCodeByName(a[0]));
    else if (command.verb == "move")
        game.MoveMouse(std::stoi(a[0]), std::stoi(a[1]));
    else if (command.verb == "down")
        game.ButtonDown(a.empty() ? 1 : std::stoi(a[0]));
    else if (command.verb == "up")
        game.ButtonUp(a.empty() ? 1 : std::stoi(a[0]));
    else if (command.verb == "click")
        game.Click(std::stoi(a[0]), std::stoi(a[1]));
    else if (command.verb == "type")
        game.Type(a[0]);
    else if (command.verb == "close")
        game.CloseWindow();
    else if (command.verb == "focus" && a[0] == "out")
        game.LoseFocus();
    else if (command.verb == "focus" && a[0] == "in")
        game.GainFocus();
    else if (command.verb == "pad")
        ApplyPadCommand(game, command);
    else if (command.verb == "campaign")
        game.PlayCampaign(std::stoi(a[0]));
    else if (command.verb == "reached")
        game.CampaignReached(std::stoi(a[0]));
}

int PlayScript(HeadlessGame& game, const InputScript& script, int extraFrames, const AfterFrame& afterFrame)
{
    // The last frame is included: with lastFrame 3 and extraFrames 2, frames 0 to 5 run and the
    // result is 6. If the game ends sooner, the commands left over are dropped.
    const int lastFrame = script.lastFrame + extraFrames;
    size_t next = 0;
    int frame = 0;
    for (; frame <= lastFrame && game.Running(); ++frame) {
        // Shots are held back until the frame has run, so that afterFrame saves the picture drawn
        // at this number and not the one before it.
        std::vector<std::string> shots;
        while (next < script.commands.size() && script.commands[next].frame == frame) {
            const ScriptCommand& command = script.commands[next++];
            if (command.verb == "shot")
                shots.push_back(command.args[0]);
            else
                ApplyScriptInput(game, command);
        }
        game.Frame();
        afterFrame(frame, shots);
    }
    // Counting starts at 0, so after the loop `frame` equals the number of frames run.
    return frame;
}
