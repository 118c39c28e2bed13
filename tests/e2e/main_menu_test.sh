# The main menu as a player meets it: the first start, quitting, a game on "Sphere", pausing,
# continuing and quitting from a paused game.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
big=1000000

# --- First start: the menu, centred; "Continue game" disabled, "New game" focused.
morli_start
morli_wait_window
# Title, maker line, Continue game, New game, Surface, Game type, Highscores, Options, Quit.
menu="$(wait_lines menu 9)"
centre="$(screens "$menu" centre)"
[ "$centre" -ge 310 ] && [ "$centre" -le 330 ] || e2e_fail "the menu is not centred ($centre)"
expect_eq "$(screens "$menu" kinds 0)" text "the title"
expect_eq "$(screens "$menu" kinds 2)" dim "a disabled 'Continue game'"
expect_eq "$(screens "$menu" kinds 3)" bright "the focused 'New game'"
expect_eq "$(screens "$menu" kinds 4)" text "'Surface: '"
read -r top bottom <<<"$(screens "$menu" band 2)"
continue_rows=("$top" $((bottom + 1)))

press Escape
morli_wait_exit 30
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
wait_lines menu 9 >/dev/null
press Return
play="$(wait_count playing green 500 $big)"
expect_ge "$(screens "$play" count text 400 480)" 20 "text pixels of the lines at the bottom"
expect_eq "$(screens "$play" count bright "${continue_rows[@]}")" 0 "menu highlight while playing"

# Escape pauses: the menu returns over the dimmed game with "Continue game" enabled and focused.
paused="$(pause_with_escape "${continue_rows[@]}")"
expect_eq "$(screens "$paused" count dim)" 0 "disabled items in the paused menu"
expect_ge "$(screens "$paused" count green)" 200 "the dimmed game behind the menu"

# Escape in the menu resumes the paused game: no menu, the surface bright again and moving.
press Escape
expect_resumed "${continue_rows[@]}" >/dev/null

# Pause again and quit.
pause_and_quit "${continue_rows[@]}"
e2e_pass
