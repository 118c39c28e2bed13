# End-to-end test harness: runs the real game under its own Xvfb and drives it like a player.
#
# A test script is run by ctest as:  bash <script> <path-to-morli> <path-to-morli.dat>
# and typically looks like:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"                  # temp dir with morli.dat, own Xvfb, cleanup on exit
#   morli_start                    # the game, in the temp dir
#   morli_wait_window              # until its 640x480 screen is up
#   morli_key Escape               # press and release keys
#   morli_wait_exit 10             # sets MORLI_STATUS
#   expect_status 0
#   e2e_pass
#
# Functions (stable; other tests rely on them):
#   e2e_init MORLI DATAFILE [WxH]  Fresh working dir $E2E_DIR with morli.dat copied in, a private
#                                  Xvfb (24-bit, 640x480 unless given) as $DISPLAY, and a trap that
#                                  always cleans up. The game's 640x480 screen sits at the top left
#                                  of the root window, so screenshot pixels are game pixels.
#   e2e_on_exit COMMAND            The cleanup also runs COMMAND (with eval), however the test ends:
#                                  after the game is stopped, before Xvfb and $E2E_DIR go. For what
#                                  a test mounts or starts itself.
#   morli_start [ENV=VALUE...]     Starts the game in $E2E_DIR (env assignments are applied to it);
#                                  stdout/stderr go to $E2E_DIR/stdout.txt and $E2E_DIR/stderr.txt.
#                                  Sets MORLI_PID.
#   morli_start_without_display    Same, with DISPLAY unset.
#   morli_wait_window [SECS]       Waits (default 20 s) for the window titled MORLI_TITLE and a
#                                  viewable 640x480 screen ($E2E_SCREEN_SIZE when set, e.g. the
#                                  whole 1920x1080 desktop of a scaled full screen); puts the
#                                  pointer over it so keys reach it.
#   morli_window_id                Prints the id of the window titled MORLI_TITLE (or nothing).
#   morli_key KEY...               Presses and releases each key in turn, holding each for
#                                  $E2E_KEY_HOLD s (default 0.15) since the game polls key states
#                                  (xdotool key names: Escape, Return, Up, Down, Left, space, a, ...).
#   morli_keydown KEY / morli_keyup KEY   Holds / releases one key.
#   morli_type TEXT                Types text character by character.
#   morli_running                  True while the game process is alive.
#   morli_wait_exit [SECS]         Waits (default 15 s) for the game to end and sets MORLI_STATUS;
#                                  on timeout kills it and fails the test.
#   expect_status CODE             Fails unless MORLI_STATUS equals CODE modulo 256 (so 666 works).
#   screenshot [NAME]              Saves the root window as $E2E_DIR/NAME.png (default shot) and
#                                  prints the path.
#   pixel_at PNG X Y               Prints the pixel's colour as "R G B" (0-255 each).
#   expect_pixel PNG X Y R G B [TOL]  Fails unless the pixel is within TOL (default 8) per channel.
#   count_colour PNG R G B [X Y W H]  Prints how many pixels of the region have exactly that colour.
#   wait_xmessage [SECS]           Waits (default 10 s) for a message box (xmessage) window; prints
#                                  its id, fails on timeout.
#   close_xmessage                 Closes every open message box (as if OK was pressed).
#   expect_file_contains FILE TEXT Fails unless FILE contains TEXT (fixed string).
#   launcher_plays LAUNCHER FOLDER DATA [ENV=VALUE | -u NAME]...
#                                  Starts an installed launcher (with env's changes) from an
#                                  unrelated folder, quits with Escape and checks exit status 0,
#                                  morli.cfg in the player's FOLDER, a copy of DATA (the installed
#                                  morli.dat) there and nothing written where it was started.
#   e2e_fail MESSAGE               Prints the message with the game's output and exits non-zero.
#   e2e_pass                       Ends the test successfully.
#   e2e_log MESSAGE                Progress note on stderr.
#   e2e_second_xvfb DIR [ARG...]   Starts another Xvfb (640x480, ARGs added) for a test to take away
#                                  or lock, its files in DIR; sets E2E_SECOND_XVFB_PID and exports
#                                  DISPLAY as its display. The test ends it.
# Constants: MORLI_FATAL_STATUS=154 (exit code 666 as the shell sees it).
# Set by e2e_init: MORLI_VERSION (the game's "--version", such as "1.2.0") and MORLI_TITLE, its
# window's title.
# Set by e2e_init: E2E_PYTHON, the interpreter "python3" names, for the helper scripts.

MORLI_TITLE=""
MORLI_VERSION=""
MORLI_FATAL_STATUS=154
MORLI_PID=""
MORLI_STATUS=""
E2E_DIR=""
E2E_XVFB_PID=""
E2E_ON_EXIT=()

e2e_log() { echo "[e2e] $*" >&2; }

e2e_on_exit() { E2E_ON_EXIT+=("$1"); }

E2E_SECOND_XVFB_PID=""
e2e_second_xvfb() {
  local dir="$1" i
  shift
  mkdir -p "$dir"
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset "$@" 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  E2E_SECOND_XVFB_PID=$!
  for i in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || e2e_fail "the second Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$dir/display" | tr -d '[:space:]')"
}

e2e_cleanup() {
  if [ -n "$MORLI_PID" ] && kill -0 "$MORLI_PID" 2>/dev/null; then
    kill "$MORLI_PID" 2>/dev/null
    sleep 0.2
    kill -9 "$MORLI_PID" 2>/dev/null
    wait "$MORLI_PID" 2>/dev/null # gone, with its working folder let go
  fi
  local command
  for command in "${E2E_ON_EXIT[@]}"; do
    eval "$command"
  done
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
  fi
  if [ -n "$E2E_DIR" ] && [ -z "${E2E_KEEP:-}" ]; then
    rm -rf "$E2E_DIR"
  fi
}

e2e_fail() {
  echo "[e2e] FAIL: $*" >&2
  if [ -n "$E2E_DIR" ]; then
    for f in stdout.txt stderr.txt; do
      if [ -s "$E2E_DIR/$f" ]; then
        echo "[e2e] --- game $f:" >&2
        head -c 4000 "$E2E_DIR/$f" >&2
      fi
    done
  fi
  exit 1
}

e2e_pass() {
  e2e_log "PASS"
  exit 0
}

e2e_init() {
  MORLI_BIN="$(readlink -f "${1:?path to morli}")"
  MORLI_DAT="$(readlink -f "${2:?path to morli.dat}")"
  local size="${3:-640x480}"
  [ -x "$MORLI_BIN" ] || { echo "[e2e] no game binary at $1" >&2; exit 1; }
  [ -f "$MORLI_DAT" ] || { echo "[e2e] no data file at $2" >&2; exit 1; }
  MORLI_VERSION="$("$MORLI_BIN" --version | sed -n 's/^Morli //p')"
  [ -n "$MORLI_VERSION" ] || { echo "[e2e] $MORLI_BIN --version names no version" >&2; exit 1; }
  MORLI_TITLE="Morli v$MORLI_VERSION"
  for tool in Xvfb xdotool xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "[e2e] $tool is missing: run scripts/setup" >&2; exit 1; }
  done
  # Found once: a version manager's "python3" is a script that costs half a second a start,
  # and the helpers run at every screenshot.
  E2E_PYTHON="$(python3 -c 'import sys; print(sys.executable)')"
  [ -x "$E2E_PYTHON" ] || { echo "[e2e] python3 is missing: run scripts/setup" >&2; exit 1; }
  E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/morli-e2e.XXXXXX")"
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  cp "$MORLI_DAT" "$E2E_DIR/morli.dat"

  # Xvfb picks a free display itself and writes its number to the given descriptor when ready.
  local fifo="$E2E_DIR/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" \
    >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$fifo" ] && break
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
    sleep 0.1
  done
  [ -s "$fifo" ] || e2e_fail "Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$fifo" | tr -d '[:space:]')"
  e2e_log "working dir $E2E_DIR, display $DISPLAY"
}

morli_start() {
  (cd "$E2E_DIR" && exec env "$@" "$MORLI_BIN" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

morli_start_without_display() {
  (cd "$E2E_DIR" && exec env -u DISPLAY "$MORLI_BIN" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

morli_running() { [ -n "$MORLI_PID" ] && kill -0 "$MORLI_PID" 2>/dev/null; }

morli_window_id() { xdotool search --name "^${MORLI_TITLE}\$" 2>/dev/null | head -n1; }

# True when a viewable window of the game's screen size exists (windowed or full-screen).
e2e_screen_up() { xwininfo -root -tree 2>/dev/null | grep -q " ${E2E_SCREEN_SIZE:-640x480}+"; }

morli_wait_window() {
  local secs="${1:-20}" i
  for i in $(seq 1 $((secs * 10))); do
    if [ -n "$(morli_window_id)" ] && e2e_screen_up; then
      # Without a window manager keyboard focus follows the pointer: park it over the game.
      xdotool mousemove 320 240
      sleep 0.5
      return 0
    fi
    morli_running || e2e_fail "the game ended before its window appeared"
    sleep 0.1
  done
  e2e_fail "no window titled '$MORLI_TITLE' within $secs s"
}

# The game polls the key state, so each key is held long enough to be seen even under load.
morli_key() {
  local k
  for k in "$@"; do
    xdotool keydown "$k"
    sleep "${E2E_KEY_HOLD:-0.15}"
    xdotool keyup "$k"
    sleep 0.1
  done
}

morli_keydown() { xdotool keydown "$1"; sleep 0.1; }
morli_keyup() { xdotool keyup "$1"; sleep 0.1; }
morli_type() { xdotool type --delay 80 "$1"; sleep 0.1; }

morli_wait_exit() {
  local secs="${1:-15}" i
  for i in $(seq 1 $((secs * 10))); do
    if ! morli_running; then
      wait "$MORLI_PID" 2>/dev/null
      MORLI_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the game did not end within $secs s"
}

expect_status() {
  local want=$(($1 % 256))
  [ -n "$MORLI_STATUS" ] || e2e_fail "expect_status before morli_wait_exit"
  [ "$MORLI_STATUS" -eq "$want" ] || e2e_fail "exit status $MORLI_STATUS, expected $want (from $1)"
}

screenshot() {
  local path="$E2E_DIR/${1:-shot}.png"
  import -window root "$path" || e2e_fail "screenshot failed"
  echo "$path"
}

pixel_at() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

expect_pixel() {
  local png="$1" x="$2" y="$3" r="$4" g="$5" b="$6" tol="${7:-8}" got
  got="$(pixel_at "$png" "$x" "$y")"
  read -r gr gg gb <<<"$got"
  if [ $((gr > r ? gr - r : r - gr)) -gt "$tol" ] || [ $((gg > g ? gg - g : g - gg)) -gt "$tol" ] ||
     [ $((gb > b ? gb - b : b - gb)) -gt "$tol" ]; then
    e2e_fail "pixel ($x,$y) is ($got), expected ($r $g $b)"
  fi
}

count_colour() {
  local png="$1" hex crop=()
  hex="$(printf '#%02X%02X%02X' "$2" "$3" "$4")"
  [ $# -ge 8 ] && crop=(-crop "${7}x${8}+${5}+${6}" +repage)
  convert "$png" "${crop[@]}" -depth 8 txt:- | grep -c " $hex " || true
}

e2e_xmessage_ids() { xdotool search --class Xmessage 2>/dev/null; }

wait_xmessage() {
  local secs="${1:-10}" i id
  for i in $(seq 1 $((secs * 10))); do
    id="$(e2e_xmessage_ids | head -n1)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "no message box within $secs s"
}

close_xmessage() {
  local id
  for id in $(e2e_xmessage_ids); do
    # Return is the default button ("Ok"); fall back to closing the client.
    xdotool key --window "$id" Return 2>/dev/null || true
  done
  sleep 0.3
  for id in $(e2e_xmessage_ids); do
    xdotool windowkill "$id" 2>/dev/null || true
  done
}

expect_file_contains() {
  grep -qF -- "$2" "$1" || e2e_fail "$(basename "$1") does not contain '$2'"
}

launcher_plays() {
  local launcher="$1" folder="$2" data="$3"
  shift 3
  # Started far from any morli.dat, as from a desktop menu or a terminal in the home folder.
  rm -f "$E2E_DIR/morli.dat"
  local elsewhere="$E2E_DIR/some other folder"
  mkdir -p "$elsewhere"
  (cd "$elsewhere" && exec env "$@" "$launcher" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
  morli_wait_window
  morli_key Escape
  morli_wait_exit 10
  expect_status 0
  [ -f "$folder/morli.cfg" ] || e2e_fail "morli.cfg is not in the player's folder $folder"
  expect_file_contains "$folder/morli.cfg" "[game]"
  cmp -s "$folder/morli.dat" "$data" || e2e_fail "the player's folder lacks the installed morli.dat"
  [ -z "$(ls -A "$elsewhere")" ] || e2e_fail "files were written where the launcher was started"
}
