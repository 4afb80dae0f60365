#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

class HeadlessGame;

// An input script for the headless driver: one command a line, each at the
// frame before which it happens ("frame command arguments"), in frame order.
//
//   120 press space        a key goes down (escape enter space up down left
//   125 release space      right kpenter backspace pause, or a letter)
//   130 tap escape         down and up within one message pass
//   140 move 400 100       the pointer moves
//   141 down / 142 up      the left button (or "down 3" for the right one)
//   150 click 400 100      move, then down and up within one pass
//   160 type ace           letters typed one a frame
//   170 close              the window's close button
//   175 focus out          the window loses the input focus ("focus in":
//                          gets it back)
//   180 shot menu.png      save the frame drawn at this frame number
//   0 campaign 10          New game plays the campaign from level 10, as
//                          with --campaign --level=10
//   0 reached 3            the campaign open and chosen, its worlds 1 to 3
//                          reached, as a player's settings file gives them
//   900 end                stop after this frame
//
// The driver's pad (a game controller made in software):
//   200 pad attach         plugged in; its buttons count from the next frame
//   201 pad press a        a button goes down (a b x y back start up down
//   205 pad release a      left right; up to right are the d-pad)
//   210 pad axis leftx 20000   an axis moves (leftx lefty rightx righty
//                          lefttrigger righttrigger), -32768 to 32767
//   220 pad detach         pulled out
//
// Lines starting with # and blank lines are skipped.
struct ScriptCommand {
    int frame = 0;
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

struct InputScript {
    std::vector<ScriptCommand> commands;
    int lastFrame = 0; // the frame of "end", or of the last command
};

// Raises std::runtime_error naming the line for anything it cannot read.
InputScript ParseInputScript(std::istream& in);

// Key code of a key name, or -1.
int KeyCodeByName(const std::string& name);

// Injects one input command (not "shot" or "end").
void ApplyScriptInput(HeadlessGame& game, const ScriptCommand& command);

// Plays the script from frame 0 to its last frame plus `extraFrames`, or
// until the game ends: each frame's input, the frame, then `afterFrame` with
// the frame number and the names of the shots asked for at it. Returns the
// number of frames run.
using AfterFrame = std::function<void(int frame, const std::vector<std::string>& shots)>;
int PlayScript(HeadlessGame& game, const InputScript& script, int extraFrames, const AfterFrame& afterFrame);
