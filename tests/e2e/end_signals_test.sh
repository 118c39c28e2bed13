# The end of a game is never lost. With the recorded Sphere game that crashes at 110 points (it
# enters the empty table): Escape 0.2 s after the crash, and another window taking the focus
# then, change nothing (the name entry comes, nothing is paused). SIGTERM, SIGINT and SIGHUP end
# the game as a close request does, without asking, with exit status 0 within a second: in play
# (the game kept as replays/last.replay), in the sparks (the score entered under "Player"; the
# close button there too), in the name entry (under the name typed so far), in the main menu
# (the surface just chosen kept), over a paused game, in the options, the file selector and a
# table, and while watching a recording. The recordings kept pass --check-replay.
# labels: timing
# Runs alone: it judges that each signal ends the game within a second.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
crash_note="$E2E_DIR/crash_note"

# fresh_start: an empty folder but for the settings, then the game in a window on the recorded
# game's steering, at its main menu.
fresh_start() {
  rm -rf "$E2E_DIR/replays" "$cfg" "$crash_note"
  printf '[game]\nwindowed = 1\n' >"$cfg"
  morli_start MORLI_TEST_STEERING="$CRASH_GAME" MORLI_TEST_CRASH_NOTE="$crash_note"
  morli_wait_window
  wait_lines menu 9 >/dev/null
}

# wait_crash: from "New game" focused, the recorded game started and played until the worm has
# just crashed (the game notes it in $crash_note, a test's steering only).
wait_crash() {
  local i
  press Return
  for i in $(seq 1 300); do
    [ -s "$crash_note" ] && return 0
    morli_running || e2e_fail "the game ended before the crash"
    sleep 0.05
  done
  e2e_fail "no crash within 15 s"
}

# ends_by SIGNAL WHAT: sends the signal; the game ends with 0 within a second.
ends_by() {
  local started ms
  started=${EPOCHREALTIME/[.,]/}
  kill -s "$1" "$MORLI_PID"
  morli_wait_exit 15
  ms=$(((${EPOCHREALTIME/[.,]/} - started) / 1000))
  expect_status 0
  [ "$ms" -le 1000 ] || e2e_fail "$2: SIG$1 took $ms ms to end the game"
  e2e_log "$2: SIG$1 ended the game with 0 in $ms ms"
}

# expect_kept NAME: the table's first place is NAME's 110 points with its recording, which
# replays as it was played; the others are empty.
expect_kept() {
  local id file
  expect_file_contains "$cfg" "name0 = $1"
  expect_file_contains "$cfg" "score0 = 110"
  expect_file_contains "$cfg" "name1 = Nobody"
  id="$(sed -n 's/^replay0 = \([0-9a-f]*\) .*/\1/p' "$cfg")"
  [ -n "$id" ] || e2e_fail "$1: no recording named in the table: $(grep replay "$cfg")"
  file="$(ls "$E2E_DIR"/replays/*."$id".replay 2>/dev/null | head -n1)"
  [ -n "$file" ] || e2e_fail "$1: the table's recording $id is not in replays/: $(ls "$E2E_DIR/replays")"
  "$MORLI_BIN" --check-replay "$file" >"$E2E_DIR/check.txt" 2>&1 ||
    e2e_fail "$1: the kept recording does not check: $(cat "$E2E_DIR/check.txt")"
  grep -q "score 110, .*: ok$" "$E2E_DIR/check.txt" || e2e_fail "$1: $(cat "$E2E_DIR/check.txt")"
}

# 1. Escape 0.2 s after the crash, then another window taking the focus: the sparks fly on and
# the name entry comes. No "Continue game" in the menu afterwards: no game was paused; and no
# status lines of the ended game under the menu or a table opened later.
fresh_start
wait_crash
sleep 0.2
press Escape
xmessage -geometry +650+10 "another program" >/dev/null 2>&1 &
other=$!
e2e_on_exit 'kill "$other" 2>/dev/null'
xdotool windowfocus "$(wait_xmessage)"
kill "$other" 2>/dev/null
xdotool windowfocus "$(morli_window_id)"
wait_count entry bright 100 1000000 0 440 >/dev/null # "High score!" and "Enter name: "
press BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
morli_type "Zoe"
wait_typed typed 4 >/dev/null
press Return
wait_lines_at_least table 14 >/dev/null # the table with the new entry
press Escape
menu_after="$(wait_lines menu_after 9)" # no paused game's lines
expect_file_contains "$cfg" "name0 = Zoe"
# The menu and a table opened from it over a clean screen: none of the ended game's picture,
# nor its status lines ("High score: 110 by YOU!", "Next:", "Score:") at the bottom.
expect_eq "$(screens "$menu_after" count green)" 0 "the ended game's picture under the menu"
expect_eq "$(screens "$menu_after" count text 455 480)" 0 "status lines under the menu"
press Down Down Down Return # "Highscores"
table="$(wait_lines_at_least table_later 12)"
expect_eq "$(screens "$table" count green)" 0 "the ended game's picture under the table"
expect_eq "$(screens "$table" count text 455 480)" 0 "status lines under the table"
press Escape
wait_lines menu_again 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
e2e_log "Escape and a lost focus in the sparks: the name entry came, nothing paused"

# 2. Each signal in play: the game ends, kept as the last game's recording (unfinished).
for sig in TERM INT HUP; do
  fresh_start
  press Return
  wait_count playing green 500 1000000 >/dev/null
  ends_by "$sig" "in play"
  [ -f "$E2E_DIR/replays/last.replay" ] || e2e_fail "SIG$sig in play: no replays/last.replay"
  "$MORLI_BIN" --check-replay "$E2E_DIR/replays/last.replay" >"$E2E_DIR/check.txt" 2>&1 ||
    e2e_fail "SIG$sig in play: last.replay does not check: $(cat "$E2E_DIR/check.txt")"
  grep -q "(unfinished): ok$" "$E2E_DIR/check.txt" || e2e_fail "SIG$sig: $(cat "$E2E_DIR/check.txt")"
  expect_file_contains "$cfg" "windowed = 1"
done

# 3. In the sparks: the game is played to its end unseen and its score entered under "Player"
# (no name was ever entered), else under the last name entered.
for sig in TERM INT HUP; do
  fresh_start
  wait_crash
  sleep 0.2
  ends_by "$sig" "in the sparks"
  expect_kept Player
done
# The window's close button there does the same.
fresh_start
wait_crash
sleep 0.2
"$E2E_PYTHON" "$(dirname "$0")/close_request.py" "$(morli_window_id)" ||
  e2e_fail "the close request was not sent"
morli_wait_exit 15
expect_status 0
expect_kept Player
e2e_log "in the sparks: the close button ended the game with 0, the score kept"
rm -rf "$E2E_DIR/replays" "$crash_note"
printf '[game]\nwindowed = 1\nlastname = Ann\n' >"$cfg"
morli_start MORLI_TEST_STEERING="$CRASH_GAME" MORLI_TEST_CRASH_NOTE="$crash_note"
morli_wait_window
wait_lines menu 9 >/dev/null
wait_crash
sleep 0.2
ends_by TERM "in the sparks, with a last name"
expect_kept Ann

# 4. In the name entry, a name typed: entered under it.
for sig in TERM INT HUP; do
  fresh_start
  crash_recorded
  wait_count "entry_$sig" bright 100 1000000 0 440 >/dev/null
  morli_type "Zoe"
  wait_typed "typed_$sig" 4 >/dev/null
  ends_by "$sig" "in the name entry"
  expect_kept Zoe
  expect_file_contains "$cfg" "lastname = Zoe"
done

# 5. In the main menu, the surface just changed: kept.
for sig in TERM INT HUP; do
  fresh_start
  press Down Left Left Left # "Surface: " Random, Klein bottle, Möbius twist
  sleep 0.5
  ends_by "$sig" "in the main menu"
  expect_file_contains "$cfg" "surface = 22"
done

# 6. SIGTERM (the three take one path) over a paused game in the main menu, in the options with
# a setting changed, in the file selector of "Merge highscores" and in a table.
for place in paused options selector table; do
  fresh_start
  case $place in
    paused)
      press Return
      wait_count playing green 500 1000000 >/dev/null
      press Escape
      wait_lines_at_least paused_menu 11 >/dev/null
      ;;
    options)
      press Down Down Down Down Return # "Options"
      wait_lines_at_least options 17 >/dev/null
      press Down Down Down Down Down Right # "Auto restart:" No -> Yes
      sleep 0.5
      ;;
    selector)
      press Down Down Down Down Return
      wait_lines_at_least options 17 >/dev/null
      press Up Up Return # "Merge highscores", just above "Done"
      wait_lines selector "$selector_lines" >/dev/null
      ;;
    table)
      press Down Down Down Return # "Highscores"
      wait_lines_at_least table 12 >/dev/null
      ;;
  esac
  ends_by TERM "at the $place"
  expect_file_contains "$cfg" "windowed = 1"
  case $place in
    paused)
      "$MORLI_BIN" --check-replay "$E2E_DIR/replays/last.replay" >"$E2E_DIR/check.txt" 2>&1 ||
        e2e_fail "the paused game is not kept: $(cat "$E2E_DIR/check.txt")"
      ;;
    options) expect_file_contains "$cfg" "autorestart = 1" ;;
  esac
done

# 7. While watching a recording.
for sig in TERM INT HUP; do
  (cd "$E2E_DIR" && exec "$MORLI_BIN" --play-replay "$CRASH_GAME" >"$E2E_DIR/stdout.txt" \
    2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  morli_wait_window
  wait_count watching green 500 1000000 >/dev/null
  ends_by "$sig" "while watching"
done
e2e_pass
