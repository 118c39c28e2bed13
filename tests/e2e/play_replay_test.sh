# `morli --play-replay FILE` as a player runs it: a recording that cannot be read is told on
# stderr (exit status 2) and no window opens; a good one opens straight into the game's own view,
# which moves, and ends by itself when the recording does (status 0); Escape ends it earlier.
# Runs alone: a recording plays at its recorded pace, and Escape ends it within its length.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
head -c 300 "$golden/hunt-peanut-catch.replay" >"$E2E_DIR/cut.replay"

# play_replay FILE: starts the game on the recording; sets MORLI_PID.
play_replay() {
  (cd "$E2E_DIR" && exec "$MORLI_BIN" --play-replay "$1" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

play_replay cut.replay
morli_wait_exit 10
expect_status 2
expect_file_contains "$E2E_DIR/stderr.txt" "cut.replay: damaged (checksum)"
[ -z "$(morli_window_id)" ] || e2e_fail "a window opened for a file that cannot be read"
[ ! -e "$E2E_DIR/morli.cfg" ] || e2e_fail "morli.cfg was written for a file that cannot be read"

# The short Hunt game on the Peanut: a catch, then two seconds straight on.
length="$(env -u DISPLAY "$MORLI_BIN" --check-replay "$golden/hunt-peanut-catch.replay" |
  sed -n 's/.*play time \([0-9]*\)\..*/\1/p')"
[ -n "$length" ] || e2e_fail "the golden game cannot be checked"
started=$SECONDS
play_replay "$golden/hunt-peanut-catch.replay"
morli_wait_window
first="$(wait_count watching green 500 1000000)"
wait_differing moving "$first" 1 1000000 >/dev/null
morli_wait_exit $((length + 30))
expect_status 0
elapsed=$((SECONDS - started))
# At the recorded pace: not much quicker than the game was played.
[ "$elapsed" -ge $((length * 3 / 4)) ] || e2e_fail "a ${length} s game was over after ${elapsed} s"
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"

# A longer one (Blind on the Fortress, about 12 s), left with Escape well before its end.
length="$(env -u DISPLAY "$MORLI_BIN" --check-replay "$golden/blind-fortress.replay" |
  sed -n 's/.*play time \([0-9]*\)\..*/\1/p')"
play_replay "$golden/blind-fortress.replay"
morli_wait_window
started=$SECONDS
first="$(screenshot blind)"
wait_differing blind_moving "$first" 1 1000000 >/dev/null
morli_key Escape
morli_wait_exit 5
expect_status 0
[ $((SECONDS - started)) -lt "$length" ] || e2e_fail "Escape did not end the ${length} s game early"
e2e_pass
