# The main menu as a player meets it: the first start, quitting, a game on "Sphere", pausing,
# continuing and quitting from a paused game.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
screens() { python3 "$(dirname "$0")/program_screens.py" "$@"; }
expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"; }
expect_ge() { [ "$1" -ge "$2" ] || e2e_fail "$3: got $1, expected at least $2"; }

# --- First start: the menu, centred; "Continue game" disabled, "New game" focused.
morli_start
morli_wait_window
menu="$(screenshot menu)"
# Title, maker line, Continue game, New game, Surface, Game type, Highscores, Options, Quit.
expect_eq "$(screens "$menu" bands)" 9 "text lines of the main menu"
centre="$(screens "$menu" centre)"
[ "$centre" -ge 310 ] && [ "$centre" -le 330 ] || e2e_fail "the menu is not centred ($centre)"
expect_eq "$(screens "$menu" kinds 0)" text "the title"
expect_eq "$(screens "$menu" kinds 2)" dim "a disabled 'Continue game'"
expect_eq "$(screens "$menu" kinds 3)" bright "the focused 'New game'"
expect_eq "$(screens "$menu" kinds 4)" text "'Surface: '"
read -r continue_top continue_bottom <<<"$(screens "$menu" band 2)"

morli_key Escape
morli_wait_exit 10
expect_status 0
cfg="$E2E_DIR/morli.cfg"
[ -f "$cfg" ] || e2e_fail "no morli.cfg after quitting"
expect_file_contains "$cfg" "[game]"
for line in "key_left = 82" "key_right = 83" "key_up = 84" "key_down = 85" "joystick = 0" \
            "autorestart = 0" "cameramode = 0" "smoothing = 0" "trackingangle = 1" \
            "detaillevel = 2" "vismode = 0" "antialias = 0" "stars = 0" "starspeed = 0" \
            "windowed = 0"; do
  expect_file_contains "$cfg" "$line"
done

# --- A new game on "Sphere" (the first surface, already chosen): mesh and score lines.
morli_start
morli_wait_window
morli_key Return
sleep 2
play="$(screenshot playing)"
mesh=$(( $(screens "$play" count green) + $(screens "$play" count dim) ))
expect_ge "$mesh" 500 "pixels of the surface's green ramp"
expect_ge "$(screens "$play" count text 400 480)" 20 "text pixels of the lines at the bottom"
expect_eq "$(screens "$play" count bright "$continue_top" $((continue_bottom + 1)))" 0 \
  "menu highlight while playing"

# Escape pauses: the menu returns over the dimmed game with "Continue game" enabled and focused.
morli_keydown Escape
sleep 0.3
morli_keyup Escape
sleep 1
paused="$(screenshot paused)"
morli_running || e2e_fail "Escape in the game ended the program"
expect_eq "$(screens "$paused" count dim)" 0 "disabled items in the paused menu"
expect_ge "$(screens "$paused" count bright "$continue_top" $((continue_bottom + 1)))" 10 \
  "a focused 'Continue game'"
expect_ge "$(screens "$paused" count green)" 200 "the dimmed game behind the menu"

# Escape in the menu resumes the paused game: the surface is bright again and moving.
morli_key Escape
sleep 1
resumed="$(screenshot resumed)"
sleep 0.5
later="$(screenshot later)"
morli_running || e2e_fail "Escape in the menu quit instead of resuming"
expect_eq "$(screens "$resumed" count bright "$continue_top" $((continue_bottom + 1)))" 0 \
  "the menu after resuming"
mesh=$(( $(screens "$resumed" count green) + $(screens "$resumed" count dim) ))
expect_ge "$mesh" 500 "pixels of the surface's green ramp after resuming"
changed="$(compare -metric AE "$resumed" "$later" null: 2>&1 || true)"
expect_ge "${changed%% *}" 1 "pixels changed between two frames of the resumed game"

# Pause again and quit: Up from "Continue game" wraps to "Quit".
morli_keydown Escape
sleep 0.3
morli_keyup Escape
sleep 1
morli_key Up Return
morli_wait_exit 10
expect_status 0
e2e_pass
