# Crash signals sent to the running game: SIGSEGV and SIGFPE give the screen back, show the "Error"
# message "blah blah blah" that the player can close, and end the game by the signal; SIGABRT ends
# it at once with no message. Full-screen (the default) and windowed.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Fails if a window other than the given one (the message box) is shown on the display.
expect_nothing_shown_but() {
  local w
  for w in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+'); do
    [ "$((w))" = "$((${2:-0}))" ] && continue
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' &&
      e2e_fail "$1: window $w is still shown: $(xwininfo -id "$w" | grep xwininfo:)"
  done
  return 0
}

# The game's windows are not only hidden but gone.
expect_windows_gone() {
  expect_nothing_shown_but "$1"
  [ -z "$(morli_window_id)" ] || e2e_fail "$1: the window titled '$MORLI_TITLE' is still there"
  ! e2e_screen_up || e2e_fail "$1: a 640x480 window is still there"
}

# Shell status of a process killed by the signal: 128 + its number.
killed_status() { echo $((128 + $(kill -l "$1"))); }

# SIGNAL MODE: the message box comes up, the game waits on it with its screen already gone, a
# player's own click on OK closes it, and then the signal ends the game.
crash_with_message() {
  local sig="$1" mode="$2" id
  e2e_log "$sig, $mode"
  morli_start
  morli_wait_window
  kill -"$sig" "$MORLI_PID"
  id="$(wait_xmessage 10)"
  [ "$(xdotool getwindowname "$id")" = "Error" ] ||
    e2e_fail "$sig: the message box is titled '$(xdotool getwindowname "$id")', not 'Error'"
  ps -o args= --ppid "$MORLI_PID" | grep -q "blah blah blah" ||
    e2e_fail "$sig: no message 'blah blah blah' from the game: $(ps -o args= --ppid "$MORLI_PID")"
  sleep 0.5
  morli_running || e2e_fail "$sig: the game ended before the message was closed"
  expect_nothing_shown_but "$sig while the message is up" "$id"

  # The player presses Return over the box (through the server's normal input, not sent to the
  # window): it reaches the box only when the game holds no grab on the keyboard.
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.2
  xdotool key Return
  local i
  for i in $(seq 1 30); do
    [ -z "$(e2e_xmessage_ids)" ] && break
    sleep 0.1
  done
  if [ -n "$(e2e_xmessage_ids)" ]; then
    close_xmessage
    e2e_fail "$sig: the player's Return did not close the message box"
  fi
  morli_wait_exit 10
  expect_status "$(killed_status "$sig")"
  expect_windows_gone "$sig after the end"
}

crash_without_message() {
  local sig="$1" mode="$2"
  e2e_log "$sig, $mode"
  morli_start
  morli_wait_window
  kill -"$sig" "$MORLI_PID"
  morli_wait_exit 10
  [ -z "$(e2e_xmessage_ids)" ] || { close_xmessage; e2e_fail "$sig: a message box came up"; }
  expect_status "$(killed_status "$sig")"
  expect_windows_gone "$sig after the end"
}

# No morli.cfg: the default settings, full screen.
crash_with_message SEGV "full screen"
crash_with_message FPE "full screen"
crash_without_message ABRT "full screen"

printf '[game]\nwindowed = 1\n' >"$E2E_DIR/morli.cfg"
crash_with_message SEGV windowed
crash_with_message FPE windowed
crash_without_message ABRT windowed
e2e_pass
