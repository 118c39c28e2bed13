# The X server going away under the game (a logout often takes it before the session asks the
# program to end): in play, and in the name entry with a name typed, the game ends with 0 and
# keeps what a close request keeps: the settings, the game in play as replays/last.replay, the
# score under the name typed with its recording. Each case on an X server of its own, which the
# test ends.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
own="$E2E_DIR/own_server"
own_xvfb=""
e2e_on_exit '[ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null'

# own_server: a second Xvfb that the test may take away; DISPLAY names it.
own_server() {
  e2e_second_xvfb "$own"
  own_xvfb=$E2E_SECOND_XVFB_PID
}

# server_gone WHAT: the server killed; the game ends with 0 within 5 s.
server_gone() {
  kill -9 "$own_xvfb"
  wait "$own_xvfb" 2>/dev/null
  own_xvfb=""
  morli_wait_exit 5
  expect_status 0
  e2e_log "$1: the X server gone, the game ended with 0"
}

# 1. In play.
own_server
rm -rf "$E2E_DIR/replays"
printf '[game]\nwindowed = 1\nstars = 3\n' >"$cfg"
morli_start MORLI_TEST_STEERING="$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
press Return
wait_count playing green 500 1000000 >/dev/null
sleep 1
server_gone "in play"
expect_file_contains "$cfg" "stars = 3"
"$MORLI_BIN" --check-replay "$E2E_DIR/replays/last.replay" >"$E2E_DIR/check.txt" 2>&1 ||
  e2e_fail "in play: last.replay does not check: $(cat "$E2E_DIR/check.txt")"
grep -q "(unfinished): ok$" "$E2E_DIR/check.txt" || e2e_fail "in play: $(cat "$E2E_DIR/check.txt")"

# 2. In the name entry, a name typed.
own_server
rm -rf "$E2E_DIR/replays"
printf '[game]\nwindowed = 1\n' >"$cfg"
morli_start MORLI_TEST_STEERING="$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
crash_recorded
wait_count entry bright 100 1000000 0 440 >/dev/null
morli_type "Zoe"
wait_typed typed 4 >/dev/null
server_gone "in the name entry"
expect_file_contains "$cfg" "name0 = Zoe"
expect_file_contains "$cfg" "score0 = 110"
expect_file_contains "$cfg" "lastname = Zoe"
id="$(sed -n 's/^replay0 = \([0-9a-f]*\) .*/\1/p' "$cfg")"
[ -n "$id" ] && ls "$E2E_DIR"/replays/*."$id".replay >/dev/null 2>&1 ||
  e2e_fail "the entry's recording is not kept: $(grep replay "$cfg"; ls "$E2E_DIR/replays")"
e2e_pass
