# Crash signals sent to the running game at random moments: SIGSEGV, SIGFPE and SIGABRT, each in
# play, in the main menu and in the file selector, twice (once full screen, once in a
# window). The game ends by the signal at once (within 2 s), its line on stderr; the crash
# message comes up on its own, titled "Error" with that line ("Morli has stopped: signal SIGSEGV
# (invalid memory access)" and the like), over a screen where nothing of the game is left; the
# player's Return closes it, and it is gone within 2 s. "morli.cfg" is never touched. With no X
# server that lets the message in, the game still ends within 2 s.
# SIGNALS_SEED=N repeats a run's moments (each run prints its seed).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/crash_waits.sh"
e2e_init "$@"

seed="${SIGNALS_SEED:-$RANDOM}"
RANDOM="$seed"
e2e_log "moments from SIGNALS_SEED=$seed"

scores='[sphere]
name0 = Ann
score0 = 40
playtime0 = 12
time0 = 1000000000
'

# Fails if a window other than the given one (the message) is shown on the display.
expect_nothing_shown_but() {
  local w
  for w in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+'); do
    [ "$((w))" = "$((${2:-0}))" ] && continue
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' &&
      e2e_fail "$1: window $w is still shown: $(xwininfo -id "$w" | grep xwininfo:)"
  done
  return 0
}

# The game to a place where the signal comes: play, the main menu or the file selector.
reach() {
  wait_lines menu 9 >/dev/null
  case "$1" in
    play)
      press Return # "New game"
      wait_count playing green 500 1000000 >/dev/null
      ;;
    selector)
      press Down Down Down Down Return # "Options"
      wait_lines_at_least options 17 >/dev/null
      press Up Up Return               # "Merge highscores", just above "Done"
      wait_lines selector "$selector_lines" >/dev/null
      ;;
  esac
}

# The signal after up to 1.5 s: the game ends by it within 2 s, with its line on stderr.
crash_within_2s() {
  local sig="$1" what="$2"
  CRASH_MOMENT_MS=$((RANDOM % 1500))
  crash_after "$CRASH_MOMENT_MS" "$sig"
  [ "$CRASH_TOOK_MS" -ge 0 ] || e2e_fail "$what: the game still runs 10 s after the signal"
  [ "$CRASH_TOOK_MS" -le 2000 ] || e2e_fail "$what: the game took $CRASH_TOOK_MS ms to end"
  expect_status $((128 + $(kill -l "$sig")))
  grep -qxF "${crash_lines[$sig]}" "$E2E_DIR/stderr.txt" ||
    e2e_fail "$what: stderr lacks '${crash_lines[$sig]}'"
}

# crash_case PLACE SIGNAL WINDOWED
crash_case() {
  local place="$1" sig="$2" windowed="$3" what="SIG$2 in $1" before
  printf '[game]\nwindowed = %d\n\n%s' "$windowed" "$scores" >"$E2E_DIR/morli.cfg"
  before="$(sha256sum <"$E2E_DIR/morli.cfg")"
  morli_start
  morli_wait_window
  reach "$place"
  crash_within_2s "$sig" "$what"

  find_message 5
  [ -n "$MESSAGE_ID" ] || e2e_fail "$what: no crash message within 5 s"
  expect_eq "$MESSAGE_TITLE" "Error" "$what: the message's title"
  expect_eq "$MESSAGE_LINE" "${crash_lines[$sig]}" "$what: the message"
  expect_nothing_shown_but "$what, with the message up" "$MESSAGE_ID"
  [ -z "$(morli_window_id)" ] || e2e_fail "$what: the game's window is still there"
  close_message
  [ "$MESSAGE_GONE_MS" -ge 0 ] && [ "$MESSAGE_GONE_MS" -le 2000 ] ||
    e2e_fail "$what: the message is still up 2 s after Return"
  [ -z "$(message_ids)" ] || e2e_fail "$what: a message window is left"
  [ "$(sha256sum <"$E2E_DIR/morli.cfg")" = "$before" ] || e2e_fail "$what: morli.cfg changed"
  e2e_log "$what ($([ "$windowed" = 1 ] && echo window || echo full screen)): sent" \
    "$CRASH_MOMENT_MS ms in, ended in $CRASH_TOOK_MS ms; message gone $MESSAGE_GONE_MS ms after Return"
}

for place in play menu selector; do
  for sig in SEGV FPE ABRT; do
    crash_case "$place" "$sig" 0
    crash_case "$place" "$sig" 1
  done
done

# No X server that lets the message in: a server of its own with a cookie, whose copy in the
# game's XAUTHORITY is spoilt once the game is up (the game keeps its connection).
auth="$E2E_DIR/auth"
mkdir -p "$auth"
xauth -f "$auth/server" add :0 . "$(mcookie)" 2>/dev/null
e2e_second_xvfb "$auth" -auth "$auth/server"
auth_xvfb=$E2E_SECOND_XVFB_PID
e2e_on_exit 'kill "$auth_xvfb" 2>/dev/null && wait "$auth_xvfb" 2>/dev/null'
xauth -f "$auth/test" add "$DISPLAY" . "$(xauth -f "$auth/server" list | awk '{ print $3; exit }')"
cp "$auth/test" "$auth/game"
export XAUTHORITY="$auth/test"
printf '[game]\nwindowed = 0\n\n%s' "$scores" >"$E2E_DIR/morli.cfg"
before="$(sha256sum <"$E2E_DIR/morli.cfg")"
morli_start XAUTHORITY="$auth/game"
morli_wait_window
reach play
xauth -f "$auth/game" add "$DISPLAY" . "$(mcookie)"
crash_within_2s SEGV "SIGSEGV with no X server for the message"
for i in $(seq 1 20); do
  grep -q "cannot open the display" "$E2E_DIR/stderr.txt" && break
  sleep 0.1
done
grep -q "cannot open the display" "$E2E_DIR/stderr.txt" ||
  e2e_fail "the message program did not give up on the display within 2 s"
[ -z "$(message_ids)" ] || e2e_fail "a message came up on a server that refuses it"
[ "$(sha256sum <"$E2E_DIR/morli.cfg")" = "$before" ] || e2e_fail "morli.cfg changed"
e2e_log "SIGSEGV with no X server for the message: sent $CRASH_MOMENT_MS ms in, ended in" \
  "$CRASH_TOOK_MS ms"
e2e_pass
