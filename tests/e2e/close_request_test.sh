# The window's close request (what a window manager sends for the title bar's close button), in
# a window and full screen: from the main menu it quits at once; in play it pauses and asks
# "Abandon the game in progress?", "No" keeps the game; from the file selector of "Merge
# highscores" it quits with the options applied. Every time the game ends with 0 and
# "morli.cfg" holds what the player left. The window carries the class "morli", "Morli" and the
# game's icon.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@" 800x600
cfg="$E2E_DIR/morli.cfg"
big=1000000

# close_window: the request, as a window manager sends it, to the game's window.
close_window() {
  local id
  id="$(morli_window_id)"
  [ -n "$id" ] || e2e_fail "no window to close"
  "$E2E_PYTHON" "$(dirname "$0")/close_request.py" "$id" || e2e_fail "the close request was not sent"
}

# closes_within_the_menu_wait: sends the request and waits for the program to end with 0;
# notes how long it took.
close_and_expect_exit() {
  local started ended
  started=$(date +%s%N)
  close_window
  morli_wait_exit 15
  ended=$(date +%s%N)
  expect_status 0
  e2e_log "$1: ended $(( (ended - started) / 1000000 )) ms after the close request"
}

# expect_identity: the class desktops tie to the installed entry, and the icon in four sizes.
expect_identity() {
  local props
  props="$(xprop -id "$(morli_window_id)" WM_CLASS _NET_WM_ICON 2>&1)"
  grep -qF 'WM_CLASS(STRING) = "morli", "Morli"' <<<"$props" ||
    e2e_fail "$1: the window's class is not morli/Morli: $(grep WM_CLASS <<<"$props")"
  for size in 16 32 48 64; do
    grep -qF "Icon ($size x $size):" <<<"$props" || e2e_fail "$1: no ${size}x${size} window icon"
  done
}

for mode in window full_screen; do
  if [ "$mode" = window ]; then
    printf '[game]\nwindowed = 1\n' >"$cfg"
  else
    printf '[game]\nwindowed = 0\n' >"$cfg"
    export E2E_SCREEN_SIZE=800x600 # full screen at the desktop's size
  fi

  # --- The main menu, no game in progress: the program ends at once; the choice is kept.
  morli_start
  morli_wait_window
  menu="$(wait_lines "menu_$mode" 9)"
  expect_identity "$mode"
  press Down Right # "Surface: " Torus
  sleep 0.5
  close_and_expect_exit "$mode, main menu"
  expect_file_contains "$cfg" "surface = 1"
  expect_file_contains "$cfg" "windowed = $([ "$mode" = window ] && echo 1 || echo 0)"

  # --- In play: paused, and the question; "No" keeps the paused game, a second request and
  # "Yes" end it.
  morli_start
  morli_wait_window
  wait_lines "menu2_$mode" 9 >/dev/null
  read -r top bottom <<<"$(screens "$menu" band 2)"
  press Return # "New game"
  wait_count "playing_$mode" green 500 $big >/dev/null
  close_window
  wait_question "question_$mode" >/dev/null
  morli_running || e2e_fail "$mode: the close request in play ended a game in progress at once"
  press Return # "No"
  # The main menu of the paused game, "Continue game" focused where it always is, under the
  # line that names the paused game.
  paused="$(wait_count "paused_$mode" bright 10 $big "$top" $((bottom + 1)))"
  read -r line_top line_bottom <<<"$(screens "$paused" band 2)"
  [ "$line_bottom" -lt "$top" ] || e2e_fail "$mode: no line above \"Continue game\""
  expect_eq "$(screens "$paused" kinds 2)" text "$mode: the paused game's line"
  close_window
  wait_question "question_again_$mode" >/dev/null
  press Down Return # "Yes"
  morli_wait_exit 15
  expect_status 0

  # --- The file selector, with a changed option: applied and saved on the way out.
  morli_start
  morli_wait_window
  wait_lines "menu3_$mode" 9 >/dev/null
  press Down Down Down Down Return # "Options"
  wait_lines "options_$mode" "$options_lines" >/dev/null
  press Down Down Down Down Down Right # "Auto restart:" Yes
  press Up Up Up Up Up Up Up Return    # up and round to "Merge highscores", above "Done"
  wait_lines "selector_$mode" "$selector_lines" >/dev/null
  close_and_expect_exit "$mode, file selector"
  expect_file_contains "$cfg" "autorestart = 1"
done
e2e_pass
