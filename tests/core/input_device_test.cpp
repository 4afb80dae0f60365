// The input device between frames: message passes feed the key table and
// the window's handlers; the poll at the start of a frame reads the table.
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/input_device.h"
#include "platform/display.h"

#include "core/input_device_fixture.h"

namespace {

// Takes the game's key number, not an SDL scancode: callers pass the Key constants or the result
// of KeyCodeFromScancode. The fields not set here keep the defaults of RawInputEvent.
RawInputEvent Key(RawInputEvent::Kind kind, int code, bool repeat = false)
{
    RawInputEvent e;
    e.kind = kind;
    e.code = code;
    e.repeat = repeat;
    return e;
}

// The button number travels in the same code field that carries a key number in key events. The
// coordinates may stay at 0, because RecordingSink writes down just the button for presses and
// releases.
RawInputEvent Button(RawInputEvent::Kind kind, int button, int x = 0, int y = 0)
{
    RawInputEvent e;
    e.kind = kind;
    e.code = button;
    e.x = x;
    e.y = y;
    return e;
}

// Sets nothing but the kind. For text and motion the caller must fill in character or x and y
// before injecting the event.
RawInputEvent Plain(RawInputEvent::Kind kind)
{
    RawInputEvent e;
    e.kind = kind;
    return e;
}

// Both events arrive before any poll. If the release were applied in the same pass, the table
// would be clear again when the frame reads it and the tap would be lost. So the pass stops at the
// release and keeps it for the next one, which costs the window's handler one frame of delay.
TEST_F(InputDeviceTest, TapWithinOnePassIsHeldForOnePollAndReleasedInTheNextPass)
{
    input.Inject(Key(RawInputEvent::KeyPressed, KeySpace));
    input.Inject(Key(RawInputEvent::KeyReleased, KeySpace));
    Pass();
    EXPECT_TRUE(sink.Calls.empty()) << "the release must wait for the next pass";
    EXPECT_TRUE(PollKey(KeySpace));
    // PollKey accepts any value but zero; this pins the exact byte stored for a held key.
    EXPECT_EQ(keyState[KeySpace], 0x80);

    Pass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"keyup 57"}));
    EXPECT_FALSE(PollKey(KeySpace));
}

// The queue is press, release, press, release. The first pass takes the first press; the second
// takes the first release and the second press, and stops again at the release that belongs to it;
// the third takes that last release. The key is therefore down in both polls although it went up
// in between, and the two "keyup 1" calls come from passes two and three.
TEST_F(InputDeviceTest, TwoTapsOfOneKeyInOnePassGiveTwoHeldPolls)
{
    for (int i = 0; i < 2; ++i) {
        input.Inject(Key(RawInputEvent::KeyPressed, KeyEscape));
        input.Inject(Key(RawInputEvent::KeyReleased, KeyEscape));
    }
    Pass();
    EXPECT_TRUE(PollKey(KeyEscape));
    Pass();
    EXPECT_TRUE(PollKey(KeyEscape)) << "the second tap is seen in its own frame";
    Pass();
    EXPECT_FALSE(PollKey(KeyEscape));
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"keyup 1", "keyup 1"}));
}

TEST_F(InputDeviceTest, EventsAfterAHeldBackReleaseKeepTheirOrder)
{
    // Two letters typed within one frame: the second character must come
    // after the first key's release, which clears the name entry's latch.
    const int a = KeyCodeFromScancode(SDL_SCANCODE_A);
    const int b = KeyCodeFromScancode(SDL_SCANCODE_B);
    for (auto [code, c] : {std::pair{a, 'a'}, std::pair{b, 'b'}}) {
        input.Inject(Key(RawInputEvent::KeyPressed, code));
        RawInputEvent text = Plain(RawInputEvent::Text);
        text.character = c;
        input.Inject(text);
        input.Inject(Key(RawInputEvent::KeyReleased, code));
    }
    Pass();
    // The first pass ends at the release of A, so everything queued behind it waits as well, even
    // though B has no release pending yet. Letting B's text through here would give "press 98"
    // before "keyup 30".
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"press 97"}));
    EXPECT_TRUE(PollKey(a));
    Pass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"press 97", "keyup 30", "press 98"}));
    // One poll fills the whole table, so both keys are checked as they stand in the same frame.
    Poll();
    EXPECT_EQ(keyState[a], 0);
    EXPECT_NE(keyState[b], 0);
    Pass();
    EXPECT_EQ(sink.Calls.back(), "keyup 48");
    EXPECT_FALSE(PollKey(b));
}

// A release is held back just when its own press came in the same pass. The left arrow went down
// one pass earlier and a poll has seen it, so its release goes through at once, while the right
// arrow's tap stays down for the coming poll. Its release, key 205 or whatever its number, is
// still waiting when the test ends.
TEST_F(InputDeviceTest, ReleaseOfAKeyPressedInAnEarlierPassIsDeliveredAtOnce)
{
    input.Inject(Key(RawInputEvent::KeyPressed, KeyArrowLeft));
    Pass();
    EXPECT_TRUE(PollKey(KeyArrowLeft));
    input.Inject(Key(RawInputEvent::KeyReleased, KeyArrowLeft));
    // Another key tapped in the same pass does not hold up this release.
    input.Inject(Key(RawInputEvent::KeyPressed, KeyArrowRight));
    input.Inject(Key(RawInputEvent::KeyReleased, KeyArrowRight));
    Pass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"keyup 203"}));
    Poll();
    EXPECT_EQ(keyState[KeyArrowLeft], 0);
    EXPECT_NE(keyState[KeyArrowRight], 0);
}

// The poll reports the press itself, not the state of the button: it turns true once and then
// stays false while the button is held. LeftButtonHeld gives the state.
TEST_F(InputDeviceTest, LeftButtonEdgeComesInExactlyOnePollPerPress)
{
    // Held over several frames.
    input.Inject(Button(RawInputEvent::ButtonPressed, 1, 10, 20));
    Pass();
    EXPECT_TRUE(Poll());
    Pass();
    EXPECT_FALSE(Poll());
    Pass();
    EXPECT_FALSE(Poll());
    input.Inject(Button(RawInputEvent::ButtonReleased, 1));
    Pass();
    EXPECT_FALSE(Poll());
    EXPECT_FALSE(input.LeftButtonHeld());

    // A tap within one pass.
    input.Inject(Button(RawInputEvent::ButtonPressed, 1));
    input.Inject(Button(RawInputEvent::ButtonReleased, 1));
    Pass();
    EXPECT_TRUE(Poll());
    Pass();
    EXPECT_FALSE(Poll());

    // Released and pressed again between two polls while it was held.
    input.Inject(Button(RawInputEvent::ButtonPressed, 1));
    Pass();
    EXPECT_TRUE(Poll());
    // The button is down at the poll before and at the poll after this pass, so comparing the two
    // states would miss the new press. The edge has to be remembered when the press is taken in.
    input.Inject(Button(RawInputEvent::ButtonReleased, 1));
    input.Inject(Button(RawInputEvent::ButtonPressed, 1));
    Pass();
    EXPECT_TRUE(Poll());
    // No pass lies between these two polls: the first one used up the edge.
    EXPECT_FALSE(Poll());

    // Four presses and three releases, in the order they were injected; the button is still down
    // at the end.
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"down 1", "up 1", "down 1", "up 1", "down 1", "up 1", "down 1"}));
}

// The hold-back covers the other buttons too: "up 3" comes one pass after "down 3", although no
// poll edge depends on it.
TEST_F(InputDeviceTest, OtherButtonsReachTheWindowButGiveNoEdge)
{
    input.Inject(Button(RawInputEvent::ButtonPressed, 3));
    input.Inject(Button(RawInputEvent::ButtonReleased, 3));
    Pass();
    EXPECT_FALSE(Poll());
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"down 3"}));
    Pass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"down 3", "up 3"}));
}

// Backspace is injected as key events without any text event, so its character must come from the
// key press, and from each repeat as well: one press and two repeats give three. The letters and
// the space come from text events. With no release in the queue, a single pass delivers them all.
TEST_F(InputDeviceTest, BackspaceTypesEvenWhenRepeatedAndTextReachesTheWindow)
{
    const int backspace = KeyCodeFromScancode(SDL_SCANCODE_BACKSPACE);
    input.Inject(Key(RawInputEvent::KeyPressed, backspace));
    input.Inject(Key(RawInputEvent::KeyPressed, backspace, true));
    input.Inject(Key(RawInputEvent::KeyPressed, backspace, true));
    for (char c : std::string("ab z")) {
        RawInputEvent text = Plain(RawInputEvent::Text);
        text.character = c;
        input.Inject(text);
    }
    Pass();
    EXPECT_EQ(sink.Typed, std::string("\b\b\bab z"));
}

TEST_F(InputDeviceTest, MotionAndCloseReachTheWindow)
{
    RawInputEvent motion = Plain(RawInputEvent::MouseMotion);
    motion.x = 380;
    motion.y = 70;
    input.Inject(motion);
    input.Inject(Plain(RawInputEvent::Close));
    Pass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"move 380,70", "close"}));
}

// This test needs a real display, since losing the focus also changes its Active state. No release
// is ever injected; the device makes up the releases itself and tells the window, the key first
// and then the button, so nothing stays stuck down while the window is away.
TEST_F(InputDeviceTest, LosingTheFocusReleasesWhatIsHeld)
{
    auto display = Display::OpenHeadless();
    input.Inject(Key(RawInputEvent::KeyPressed, KeyArrowUp));
    input.Inject(Button(RawInputEvent::ButtonPressed, 1));
    input.RunMessagePass(sink, display.get(), false);
    input.Inject(Plain(RawInputEvent::FocusLost));
    input.RunMessagePass(sink, display.get(), false);
    EXPECT_FALSE(display->Active());
    EXPECT_FALSE(PollKey(KeyArrowUp));
    EXPECT_FALSE(input.LeftButtonHeld());
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"down 1", "keyup 200", "up 1"}));

    // Regaining the focus is not enough while the window is minimised. Restoring it then suffices
    // without a second FocusGained, so focus and minimising must be tracked separately.
    input.Inject(Plain(RawInputEvent::FocusGained));
    input.Inject(Plain(RawInputEvent::Minimised));
    input.RunMessagePass(sink, display.get(), false);
    EXPECT_FALSE(display->Active());
    input.Inject(Plain(RawInputEvent::Restored));
    input.RunMessagePass(sink, display.get(), false);
    EXPECT_TRUE(display->Active());
}

// An expected code of 0 means that the scancode has no key number in the game.
struct ScancodeCase {
    SDL_Scancode scancode;
    int code;
};

TEST(KeyCodeTest, ScancodesMapToTheGamesKeyNumbers)
{
    // Numbers are written out to pin the values, which do not follow the alphabet: A is 30 but Q
    // is 16. The right-hand Ctrl and Alt are the left-hand ones plus 128: 29 gives 157 and 56
    // gives 184. The keypad's Enter is listed twice, to tie its constant to 156.
    const ScancodeCase cases[] = {
        {SDL_SCANCODE_ESCAPE, KeyEscape}, {SDL_SCANCODE_RETURN, KeyEnter}, {SDL_SCANCODE_SPACE, KeySpace},
        {SDL_SCANCODE_UP, KeyArrowUp}, {SDL_SCANCODE_LEFT, KeyArrowLeft}, {SDL_SCANCODE_RIGHT, KeyArrowRight},
        {SDL_SCANCODE_DOWN, KeyArrowDown}, {SDL_SCANCODE_KP_ENTER, KeyPadEnter}, {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15}, {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_LCTRL, 29}, {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_F24, 0},
    };
    for (const ScancodeCase& c : cases)
        EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
}

// The headless driver types names with the keys a keyboard would send.
TEST(KeyCodeTest, TypedCharactersUseTheKeysTheKeyboardSends)
{
    // SDL numbers the letter scancodes in alphabetical order, so 'c' is SDL_SCANCODE_A + 2. A
    // capital must give the same key as its small letter.
    for (char c = 'a'; c <= 'z'; ++c) {
        SCOPED_TRACE(c);
        const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
        EXPECT_EQ(KeyOfCharacter(c), KeyCodeFromScancode(scancode));
        EXPECT_EQ(KeyOfCharacter(static_cast<char>(c - 'a' + 'A')), KeyOfCharacter(c));
    }
    EXPECT_EQ(KeyOfCharacter(' '), KeyCodeFromScancode(SDL_SCANCODE_SPACE));
    EXPECT_EQ(KeyOfCharacter(BackspaceCharacter), KeyCodeFromScancode(SDL_SCANCODE_BACKSPACE));
    // '[' directly follows 'Z' and '`' directly precedes 'a' in ASCII, so they catch a letter
    // range that is one too wide. '1' and '\r' give KeyNone even though the 1 and Return keys have
    // numbers.
    for (char other : {'1', '.', '\r', '\0', '[', '`'})
        EXPECT_EQ(KeyOfCharacter(other), KeyNone) << static_cast<int>(other);
}

// The SDL events themselves, through the real queue.
TEST_F(SystemEventTest, KeypadEnterIsNotTheMainEnter)
{
    // PushKey fills in the scancode but leaves the keysym's sym at zero, so the two Enter keys
    // have to be told apart by scancode.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
    SystemPass();
    Poll();
    EXPECT_NE(keyState[KeyPadEnter], 0);
    EXPECT_EQ(keyState[KeyEnter], 0);
}

TEST_F(SystemEventTest, AltEnterIsNotPassedToTheGame)
{
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    SystemPass();
    Poll();
    EXPECT_EQ(keyState[KeyEnter], 0);

    // No release was pushed for the first press. The plain press must still register, so the
    // swallowed one may not leave the key marked as down.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    SystemPass();
    Poll();
    EXPECT_NE(keyState[KeyEnter], 0) << "plain Enter still reaches the game";
}

// The device knows no key of the game's own: each role is the one it is
// given, and a key without one is a plain key of the frame.
TEST_F(SystemEventTest, KeysHaveOnlyTheRolesTheyAreGiven)
{
    // Moves each role to a different key, so that a key fixed inside the device would show up as a
    // mismatch.
    KeyRoles other;
    other.FullScreenWithAlt = KeyF;
    other.Picture = KeyF11;
    other.Typing = KeyDelete;
    other.TypedCharacter = '\x7f';
    struct Case {
        const char* name;
        KeyRoles roles;
        std::vector<int> seen;     // keys held after the pass
        std::vector<int> unseen;   // keys not held
        std::string typed;
        std::vector<std::string> calls;
    };
    // All three rows get the same six key presses. A key with the full-screen or picture role is
    // kept from the table, while the typing key appears in neither list of its row: it types its
    // character, and KeyRepeatDoesNotPressAgainButBackspaceRepeats shows that it is held as well.
    const Case cases[] = {
        {"none", KeyRoles{}, {KeyEnter, KeyF, KeyF12, KeyF11, KeyBackspace, KeyDelete}, {}, "", {}},
        {"the game's", GameKeyRoles(), {KeyF, KeyF11, KeyDelete}, {KeyEnter, KeyF12}, "\b", {"picture"}},
        {"others", other, {KeyEnter, KeyF12, KeyBackspace}, {KeyF, KeyF11}, "\x7f", {"picture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each row, because the fixture's own already has the game's roles and
        // held keys would carry over to the next row.
        InputDevice device;
        device.SetKeyRoles(c.roles);
        RecordingSink seen;
        // Left Alt goes with Enter and right Alt with F, so either one must count as Alt for the
        // full-screen role.
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_F, KMOD_RALT);
        for (SDL_Scancode key : {SDL_SCANCODE_F12, SDL_SCANCODE_F11, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE})
            PushKey(SDL_KEYDOWN, key);
        device.RunMessagePass(seen, nullptr, true);
        uint8_t keys[256] = {};
        bool left = false;
        device.Poll(keys, left);
        for (int key : c.seen)
            EXPECT_NE(keys[key], 0) << "key " << key << " reaches the game";
        for (int key : c.unseen)
            EXPECT_EQ(keys[key], 0) << "key " << key << " does the window's work";
        EXPECT_EQ(seen.Typed, c.typed);
        // The typing key also leaves a "press" entry in Calls, so the picture calls are picked out
        // before comparing.
        std::vector<std::string> calls;
        for (const std::string& call : seen.Calls)
            if (call == "picture")
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(SystemEventTest, TypedTextArrivesAsLatin1AndOtherCharactersAreDropped)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // "a", e acute, a euro sign (not in Latin-1), "z".
    SDL_strlcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC" "z", sizeof(e.text.text));
    SDL_PushEvent(&e);
    SystemPass();
    // One event carries the whole UTF-8 string and gives one call per character. C3 A9 decodes to
    // 0xE9, which fits in a single byte; E2 82 AC decodes to 0x20AC, which is above 0xFF and is
    // left out without ending the text.
    EXPECT_EQ(sink.Typed, std::string("a\xE9z"));
}

// The press and its repeat each type a backspace, but the repeat does not count as a new press:
// the release still belongs to the first one, waits one pass, and then clears the key for good.
TEST_F(SystemEventTest, KeyRepeatDoesNotPressAgainButBackspaceRepeats)
{
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, KMOD_NONE, true);
    PushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
    SystemPass();
    EXPECT_EQ(sink.Typed, std::string("\b\b"));
    EXPECT_TRUE(PollKey(KeyBackspace));
    SystemPass();
    EXPECT_FALSE(PollKey(KeyBackspace));
}

// SDL can send both events when its last window is closed, so the two must reach the handler as a
// single request when they come in the same pass.
TEST_F(SystemEventTest, WindowCloseAndQuitTogetherAreOneClose)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SystemPass();
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"close"}));
}

} // namespace
