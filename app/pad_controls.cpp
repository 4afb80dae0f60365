// The pad's controls: the one table of what each button does on each kind
// of screen, so that every action of the keyboard has a button. A button
// mostly stands for a key, held while the button is; the name entry has
// the arcade way of its own.
#include "app/pad_controls.h"

#include <iterator>

#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "scores/high_score_screen.h"

namespace {

// The kinds of screen a button may do different things on.
enum class PadScreen { Intro, Menus, Play, NameEntry };

// A step of the pad's name entry.
enum class NameStep { None, NextLetter, PreviousLetter, TakeLetter };

struct PadEffect {
    KeyCode Key = KeyNone;
    NameStep Step = NameStep::None;
};

constexpr PadEffect Key(KeyCode key) { return {key, NameStep::None}; }
constexpr PadEffect Step(NameStep step) { return {KeyNone, step}; }
constexpr PadEffect Nothing{};

struct PadControl {
    PadButton Button;
    PadEffect Intro;     // the title picture
    PadEffect Menus;     // the main menu, the options and every other screen
    PadEffect Play;      // play and the messages between levels
    PadEffect NameEntry; // the high-score table while a new record is named
};

// The d-pad and the left stick are the arrow keys. A opens and confirms
// (Space is what leaves the title picture, Enter what opens an entry), B
// and Back go back, X stops the snake's head, Start pauses play and confirms
// everywhere else. Naming a record: Up and Down cycle the letter under the
// cursor, Right or A take it, Left deletes, Start keeps the name.
constexpr PadControl PadControls[] = {
    // button          intro                 menus                 play                  name entry
    {PadButton::Up,    Key(KeyArrowUp),    Key(KeyArrowUp),    Key(KeyArrowUp),    Step(NameStep::NextLetter)},
    {PadButton::Down,  Key(KeyArrowDown),  Key(KeyArrowDown),  Key(KeyArrowDown),  Step(NameStep::PreviousLetter)},
    {PadButton::Left,  Key(KeyArrowLeft),  Key(KeyArrowLeft),  Key(KeyArrowLeft),  Key(KeyBackspace)},
    {PadButton::Right, Key(KeyArrowRight), Key(KeyArrowRight), Key(KeyArrowRight), Step(NameStep::TakeLetter)},
    {PadButton::A,     Key(KeySpace),      Key(KeyEnter),      Nothing,            Step(NameStep::TakeLetter)},
    {PadButton::B,     Key(KeyEscape),     Key(KeyEscape),     Key(KeyEscape),     Key(KeyEscape)},
    {PadButton::X,     Nothing,            Nothing,            Key(KeySpace),      Nothing},
    {PadButton::Y,     Nothing,            Nothing,            Nothing,            Nothing},
    {PadButton::Start, Key(KeySpace),      Key(KeyEnter),      Key(KeyP),          Key(KeyEnter)},
    {PadButton::Back,  Key(KeyEscape),     Key(KeyEscape),     Key(KeyEscape),     Key(KeyEscape)},
};
static_assert(std::size(PadControls) == PadButtonCount, "every button has its row");

// The screen the player sees: play and a transition are drawn over
// whatever else is on in the same frame.
PadScreen ScreenShown()
{
    if (ScreenFlags.IntroScreen)
        return PadScreen::Intro;
    if (ScreenFlags.PlayScreen || ScreenFlags.TransitionScreen)
        return PadScreen::Play;
    if (ScreenFlags.HighScoreScreen && NameEntry.NameEntryActive)
        return PadScreen::NameEntry;
    return PadScreen::Menus;
}

PadEffect EffectOf(const PadControl& control, PadScreen screen)
{
    switch (screen) {
    case PadScreen::Intro: return control.Intro;
    case PadScreen::Menus: return control.Menus;
    case PadScreen::Play: return control.Play;
    case PadScreen::NameEntry: return control.NameEntry;
    }
    return Nothing;
}

} // namespace

int PadButtonDown(PadButton button)
{
    for (const PadControl& control : PadControls) {
        if (control.Button != button)
            continue;
        const PadEffect effect = EffectOf(control, ScreenShown());
        switch (effect.Step) {
        case NameStep::NextLetter: CyclePadLetter(1); break;
        case NameStep::PreviousLetter: CyclePadLetter(-1); break;
        case NameStep::TakeLetter: TakePadLetter(); break;
        case NameStep::None: break;
        }
        return effect.Key;
    }
    return KeyNone;
}
