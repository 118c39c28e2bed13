# Waiting for what the player sees before pressing the next key: a dialog drops the keys
# pressed before it opened, and a loaded machine may take seconds to open one.
# Sourced by the program's end-to-end tests after lib.sh.

# Lines of the options screen: the settings between their gaps, "Merge highscores" and "Done".
options_lines=19

screens() { "$E2E_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/program_screens.py" "$@"; }
expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"; }
expect_ge() { [ "$1" -ge "$2" ] || e2e_fail "$3: got $1, expected at least $2"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# wait_lines NAME N [SECS]: screenshots until the screen shows N lines of menu text; prints the
# last screenshot's path. Fails after SECS (default 30).
wait_lines() {
  local name="$1" want="$2" secs="${3:-30}" shot i
  for i in $(seq 1 $((secs * 2))); do
    shot="$(screenshot "$name")"
    [ "$(screens "$shot" bands)" = "$want" ] && { sleep 0.3; screenshot "$name"; return 0; }
    morli_running || e2e_fail "the game ended while waiting for $name"
    sleep 0.5
  done
  e2e_fail "$name: the screen did not show $want lines within $secs s (last: $(screens "$shot" bands))"
}

# wait_count NAME KIND MIN MAX [TOP BOTTOM]: screenshots until the number of KIND pixels (in the
# rows TOP to BOTTOM-1) lies between MIN and MAX; prints the screenshot's path. 30 s at most.
wait_count() {
  local name="$1" kind="$2" min="$3" max="$4" shot n i
  shift 4
  for i in $(seq 1 60); do
    shot="$(screenshot "$name")"
    n="$(screens "$shot" count "$kind" "$@")"
    [ "$n" -ge "$min" ] && [ "$n" -le "$max" ] && { echo "$shot"; return 0; }
    morli_running || e2e_fail "the game ended while waiting for $name"
    sleep 0.5
  done
  e2e_fail "$name: $n $kind pixels, expected $min to $max, within 30 s"
}

# wait_lines_at_least NAME N: like wait_lines, for N or more lines.
wait_lines_at_least() {
  local name="$1" want="$2" shot i
  for i in $(seq 1 60); do
    shot="$(screenshot "$name")"
    [ "$(screens "$shot" bands)" -ge "$want" ] && { sleep 0.3; screenshot "$name"; return 0; }
    morli_running || e2e_fail "the game ended while waiting for $name"
    sleep 0.5
  done
  e2e_fail "$name: fewer than $want lines within 30 s"
}

# wait_differing NAME IMAGE MIN MAX: screenshots until the number of pixels that differ from
# IMAGE lies between MIN and MAX.
wait_differing() {
  local name="$1" image="$2" min="$3" max="$4" shot n i
  for i in $(seq 1 60); do
    shot="$(screenshot "$name")"
    n="$(differing "$image" "$shot")"
    [ "$n" -ge "$min" ] && [ "$n" -le "$max" ] && { echo "$shot"; return 0; }
    morli_running || e2e_fail "the game ended while waiting for $name"
    sleep 0.5
  done
  e2e_fail "$name: $n pixels differ, expected $min to $max, within 30 s"
}

# wait_file_line FILE TEXT [SECS]: until the file holds the text.
wait_file_line() {
  local i
  for i in $(seq 1 $((${3:-30} * 2))); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.5
  done
  e2e_fail "$(basename "$1") does not contain '$2'"
}

# press KEY...: each key pressed and released at once. On a loaded machine a press held for
# even a fraction of a second can turn into the display's key repeat: one Down too many.
press() {
  local k
  for k in "$@"; do
    xdotool key --delay 0 "$k"
    sleep 0.15
  done
}

# The file selector: its title, the path line, the framed list (one band, whatever it holds),
# "Ok" and "Cancel".
selector_lines=5

# type_text TEXT: each character pressed as its key (letters, digits, . _ - /).
type_text() {
  local text="$1" keys=() c i
  for ((i = 0; i < ${#text}; i++)); do
    c="${text:i:1}"
    case "$c" in
      .) keys+=(period) ;;
      _) keys+=(underscore) ;;
      -) keys+=(minus) ;;
      /) keys+=(slash) ;;
      *) keys+=("$c") ;;
    esac
  done
  press "${keys[@]}"
}

# merge_from_options FILE MENU [on_options]: from the main menu (screenshot MENU) with "New game"
# focused (or "Options", with on_options), "Options", then "Merge highscores", FILE typed into the path line of the file selector after
# the folder it shows, and Return; the notice that says what the merge did is kept as
# $E2E_DIR/notice.png and closed with Return; back in the options on "Merge highscores",
# Escape leaves them. Returns once the main menu is back, on "Options".
merge_from_options() {
  local file="$1" menu="$2"
  if [ "${3:-}" = on_options ]; then press Return; else press Down Down Down Down Return; fi
  wait_lines options "$options_lines" >/dev/null
  press Up Up Return               # "Merge highscores", just above "Done"
  wait_lines selector "$selector_lines" >/dev/null
  type_text "$file"
  press Return
  wait_lines notice 2 >/dev/null # the text, then "Ok"; kept as notice.png
  press Return
  wait_lines options_again "$options_lines" >/dev/null
  press Escape
  wait_lines menu 9 >/dev/null
}

# pause_with_escape TOP BOTTOM: Escape during play, held long enough to be seen; waits for the
# paused main menu, whose "Continue game" (pixel rows TOP to BOTTOM-1) is enabled and focused.
pause_with_escape() {
  morli_keydown Escape
  sleep 0.3
  morli_keyup Escape
  wait_count paused bright 10 1000000 "$1" "$2"
}

# wait_question NAME: waits for a question of the game ("Abandon the game in progress?") with
# its "No" focused, the only bright text above the game's status lines (a new high score's "by
# YOU!" there is bright too); prints the screenshot's path.
wait_question() {
  local shot n i
  for i in $(seq 1 60); do
    shot="$(screenshot "$1")"
    n="$(screens "$shot" focus-width 0 440)"
    [ "$n" -ge 8 ] && [ "$n" -le 18 ] && { echo "$shot"; return 0; }
    morli_running || e2e_fail "the game ended while waiting for $1"
    sleep 0.5
  done
  e2e_fail "$1: no question with \"No\" focused within 30 s (the focused text is $n pixels wide)"
}

# pause_and_quit TOP BOTTOM: pauses the game as pause_with_escape does, then "Quit" (Up from
# "Continue game" wraps to it) and "Yes" to abandoning it; the program must end with status 0.
pause_and_quit() {
  pause_with_escape "$1" "$2" >/dev/null
  press Up Return
  wait_question abandon >/dev/null
  press Down Return
  morli_wait_exit 30
  expect_status 0
}

# expect_resumed TOP BOTTOM: waits for play without the menu's highlight on those rows, with the
# surface bright again and moving; prints the first screenshot's path.
expect_resumed() {
  local resumed
  resumed="$(wait_count resumed bright 0 0 "$1" "$2")"
  expect_ge "$(( $(screens "$resumed" count green) + $(screens "$resumed" count dim) ))" 500 \
    "pixels of the surface's green ramp after resuming"
  wait_differing later "$resumed" 1 1000000 >/dev/null
  echo "$resumed"
}

# still_moving SHOT: the screen differs from SHOT and, 0.2 s later, from itself again.
still_moving() {
  local a b
  a="$(screenshot moving_a)"
  [ "$(differing "$1" "$a")" != 0 ] || return 1
  sleep 0.2
  b="$(screenshot moving_b)"
  [ "$(differing "$a" "$b")" != 0 ]
}

# The golden game that every end-to-end game may replay: started with morli_start
# "MORLI_TEST_STEERING=$CRASH_GAME", a new game of the menu's first choices (Sphere, Traditional)
# catches three pieces (110 points) and runs into its trail after 7.1 s of play, on every run.
CRASH_GAME="$(cd "$(dirname "${BASH_SOURCE[0]}")/../game/golden" && pwd)/traditional-sphere-crash.replay"

# wait_typed NAME N: screenshots until the name entry's line shows N characters after its
# colon, the caret counting while it shows (so the N-1 letters typed and the caret); prints the
# screenshot's path. For text typed just now, which a busy machine may draw a while later.
wait_typed() {
  local shot n i
  for i in $(seq 1 60); do
    shot="$(screenshot "$1")"
    n="$(screens "$shot" count-after-colon 1)"
    [ "$n" -ge "$2" ] && { echo "$shot"; return 0; }
    morli_running || e2e_fail "the game ended while waiting for $1"
    sleep 0.25
  done
  e2e_fail "$1: $n characters after the colon, expected $2, within 30 s"
}

# crash_recorded [held]: from the main menu with "New game" focused and Sphere / Traditional
# chosen, in a game started with MORLI_TEST_STEERING="$CRASH_GAME": the recorded game is played
# until the worm has run into its trail and the game's end shows as a still screen with its
# bright text above the status lines (the game-over notice or the name entry). Play shows no
# bright text there, so a machine too busy to draw for a moment is not taken for the end. With
# "held", Left and Down are held (by the player's hand; the recorded game steers) through the
# crash and still held on return; the caller releases them.
crash_recorded() {
  local before shot s
  press Return
  wait_count playing green 500 1000000 >/dev/null
  [ "${1:-}" = held ] && { morli_keydown Left; morli_keydown Down; }
  before="$(screenshot crash_before)"
  for s in $(seq 1 60); do
    sleep 0.5
    shot="$(screenshot crash_now)"
    morli_running || e2e_fail "the game ended while the recorded game played"
    if [ "$(differing "$before" "$shot")" = 0 ] &&
       [ "$(screens "$shot" count bright 0 440)" -ge 20 ]; then
      e2e_log "the recorded game ended after $s looks"
      return 0
    fi
    cp "$shot" "$before"
  done
  e2e_fail "the recorded game never ended"
}

