# Shared steps of the end-to-end tests: the real game in a virtual X display,
# driven with xdotool. Each test runs inside xvfb-run, its server started
# with -noreset (see run_all.sh), and is given the build folder as its first
# argument.
#
# Nothing here waits a fixed time for the game: after every step the test
# takes screenshots until the screen shows the step's effect (or the game
# has ended), up to STEP_TIMEOUT seconds, so that a slow or busy machine only
# makes a test slower, never wrong. Every wait on the X server (the display,
# a window, the screen) goes through x_wait (x_wait.sh), which takes a query
# that failed for one more try.
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
WORK="$(mktemp -d)"
# The game keeps its settings and pictures in the player's folders: the
# tests give it a home of its own, so that they neither read nor change the
# settings of whoever runs them.
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config"
unset XDG_PICTURES_DIR
mkdir -p "$XDG_CONFIG_HOME"
GAME_PID=""
STEP_TIMEOUT="${CORVANEL_STEP_TIMEOUT:-30}"
source "$(dirname "${BASH_SOURCE[0]}")/x_wait.sh"

cleanup()
{
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# What the game said, for a test that fails waiting on it.
show_game_log()
{
    [ ! -e "$WORK/game.log" ] || cat "$WORK/game.log" >&2
}

# The virtual display takes connections before anything is asked of it: one
# just started beside another that is still ending may not answer at once.
if [ -n "${DISPLAY:-}" ]; then
    wait_for_display ||
        fail "the X display $DISPLAY takes no connections (waited up to $DISPLAY_TIMEOUT s${X_COMPLAINT:+; $X_COMPLAINT})"
fi

# Starts the game in the run folder $WORK/run and waits for its window.
launch_game()
{
    (cd "$WORK/run" && exec env CORVANEL_NO_MESSAGE_BOX=1 "$BUILD/corvanel" >"$WORK/game.log" 2>&1) &
    GAME_PID=$!
    wait_for_window
}

# Starts the game in a fresh copy of the run folder and waits until the
# intro shows, left in $WORK/intro.png.
start_game()
{
    cp -r "$BUILD/run" "$WORK/run"
    launch_game
    wait_for_intro "$WORK/intro.png"
}

# Waits for the game's window and leaves its number in WINDOW. The window
# that first appears may not last: SDL makes it anew for the renderer it
# chooses, so the clicks take the one wait_for_intro finds.
wait_for_window()
{
    if ! wait_for_window_named Corvanel; then
        show_game_log
        fail "the game's window did not appear (waited up to $WINDOW_TIMEOUT s${X_COMPLAINT:+; $X_COMPLAINT})"
    fi
    WINDOW="$FOUND_WINDOW"
}

# Gives the focus to the window $1 and waits until it has it (each try
# bounded, for a focus that never comes).
focus_window()
{
    x_wait "$STEP_TIMEOUT" timeout 10 xdotool windowfocus --sync "$1" ||
        fail "the window $1 did not take the focus${X_COMPLAINT:+ ($X_COMPLAINT)}"
}

# Waits until the screen shows the intro picture; the screenshot is left in
# $1, and the number of the window that shows it in WINDOW.
wait_for_intro()
{
    wait_for_screen "$1" "the screen does not show the intro picture" looks_like "$BUILD/run/images/intro.bmp"
    wait_for_window
}

# Saves the screen as a PNG. The same screen gives the same bytes.
grab_screen()
{
    import -window root -define png:exclude-chunks=date,time "$1"
}

# The same, tried again while the X server does not answer.
screenshot()
{
    x_wait "$STEP_TIMEOUT" grab_screen "$1" ||
        fail "no screenshot could be taken (waited up to $STEP_TIMEOUT s${X_COMPLAINT:+; $X_COMPLAINT})"
}

# Prints the normalised root-mean-square difference of two pictures (0 to 1).
picture_difference()
{
    # compare exits with 1 whenever the pictures differ at all, which an
    # RGB565 screen always does from a 24-bit picture.
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'
}

# Two pictures show different screens: more apart than the rounding of a
# 24-bit picture to the screen's colours (or than $3).
differs()
{
    local d
    d="$(picture_difference "$1" "$2")"
    awk -v d="$d" -v most="${3:-0.02}" 'BEGIN { exit !(d > most) }'
}

# Conditions for wait_for_screen; each takes the new screenshot last.

# The screen shows the picture $1: apart by less than 0.05.
looks_like()
{
    ! differs "$2" "$1" 0.05
}

# The screen no longer shows the picture $1.
looks_unlike()
{
    differs "$2" "$1" 0.05
}

# The screen differs from the screenshot $1 in any pixel (a typed letter is
# enough).
changed_from()
{
    ! cmp -s "$1" "$2"
}

# The screen differs from the screenshot $1 and has stopped changing: the
# same as the screenshot taken before it. A step whose effect is drawn over
# a few frames is then seen whole.
settled_away_from()
{
    local previous="$2.previous"
    local same=1
    [ -e "$previous" ] && cmp -s "$2" "$previous" && same=0
    cp "$2" "$previous"
    [ "$same" -eq 0 ] && changed_from "$1" "$2"
}

# The part $2 (a geometry such as 100x20+260+300) of the screen differs from
# that part of the screenshot $1.
region_changed_from()
{
    convert "$1" -crop "$2" +repage "$WORK/region-before.png"
    convert "$3" -crop "$2" +repage "$WORK/region-now.png"
    differs "$WORK/region-before.png" "$WORK/region-now.png"
}

# Takes a screenshot into $1 and tells whether the condition (the rest: a
# command and its arguments, given the screenshot as its last argument)
# holds of it.
screen_shows()
{
    local shot="$1"
    shift
    grab_screen "$shot" && "$@" "$shot"
}

# Takes screenshots into $1 until the condition (a command and its arguments,
# given the screenshot as its last argument) holds; fails with the message $2
# after STEP_TIMEOUT seconds, or once the game has ended.
wait_for_screen()
{
    local shot="$1" message="$2"
    shift 2
    rm -f "$shot.previous"
    if ! x_wait "$STEP_TIMEOUT" screen_shows "$shot" "$@"; then
        show_game_log
        fail "$message (waited up to $STEP_TIMEOUT s${X_COMPLAINT:+; $X_COMPLAINT})"
    fi
    rm -f "$shot.previous"
}

# A player's press: down, held a moment, up. The game reads every press, a
# short one too; what it did with it is waited for on the screen.
key()
{
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
}

# Types a record's name one letter at a time on the high-score table, each
# letter waited for on the screen, starting from the picture in $previous;
# leaves $previous naming the picture of the last letter.
type_name()
{
    local letter
    for letter in "$@"; do
        key "$letter"
        wait_for_screen "$WORK/typed-$letter.png" "the letter $letter was not typed" settled_away_from "$previous"
        previous="$WORK/typed-$letter.png"
    done
}

# A click with the pointer moved there in the same breath, so that the game
# sees the move and the click together.
click()
{
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}

SCORE_KEY=167 # 0xA7, the byte every character of the score file is XORed with

# Plain lines to the scrambled score file: every byte XORed, CR LF after each
# line.
scramble_table()
{
    local line
    for line in "$@"; do
        printf '%s' "$line" | LC_ALL=C od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d' |
            while read -r byte; do LC_ALL=C printf "\\$(printf '%03o' $((byte ^ SCORE_KEY)))"; done
        printf '\r\n'
    done
}

# Waits for the game to end and checks its exit status.
expect_exit_status()
{
    local wanted="$1" status=0
    local deadline=$((SECONDS + STEP_TIMEOUT))
    while kill -0 "$GAME_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        fail "the game did not end"
    fi
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq "$wanted" ] || { cat "$WORK/game.log" >&2; fail "exit status $status, wanted $wanted"; }
}
