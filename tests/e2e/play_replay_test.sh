# `morli --play-replay FILE` as a player runs it: a recording that cannot be read is told on
# stderr (exit status 2) and no window opens; a good one opens straight into the game's own view,
# which moves, and at its end "End of replay" stays until a key (status 0); Escape ends it
# earlier. The crash on the Sphere, paused and gone about in with the keys (End, a frame back and
# on, Down to the end), shows exactly the pictures of watching straight through to there (the
# picture tool's); played on, its sparks fly after the crash, then "End of replay". One whose
# header claims another score opens, is found out and ends with status 1 and its line; a long
# one shows its opening bar, and Escape stops it.
# Runs alone: a recording plays at its recorded pace, and Escape ends it within its length.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
gallery="$(dirname "$MORLI_BIN")/gallery"
long_recording="$(dirname "$MORLI_BIN")/long_recording"
head -c 300 "$golden/hunt-peanut-catch.replay" >"$E2E_DIR/cut.replay"
big=1000000

# play_replay FILE: starts the game on the recording; sets MORLI_PID.
play_replay() {
  (cd "$E2E_DIR" && exec "$MORLI_BIN" --play-replay "$1" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

# wait_screen NAME PICTURE: until the game's screen equals the picture, pixel for pixel.
wait_screen() {
  local n="" i shot
  for i in $(seq 1 20); do
    shot="$(screenshot "$1")"
    n="$(differing "$shot" "$2")"
    [ "$n" = 0 ] && return 0
    morli_running || e2e_fail "the game ended while waiting for $1"
    sleep 0.5
  done
  e2e_fail "$1: the screen differs from $(basename "$2") in $n pixels"
}

play_replay cut.replay
morli_wait_exit 10
expect_status 2
expect_file_contains "$E2E_DIR/stderr.txt" "cut.replay: damaged (checksum)"
[ -z "$(morli_window_id)" ] || e2e_fail "a window opened for a file that cannot be read"
[ ! -e "$E2E_DIR/morli.cfg" ] || e2e_fail "morli.cfg was written for a file that cannot be read"

# The short Hunt game on the Peanut: a catch, then two seconds straight on; its end stays.
length="$(env -u DISPLAY "$MORLI_BIN" --check-replay "$golden/hunt-peanut-catch.replay" |
  sed -n 's/.*play time \([0-9]*\)\..*/\1/p')"
[ -n "$length" ] || e2e_fail "the golden game cannot be checked"
started=$SECONDS
play_replay "$golden/hunt-peanut-catch.replay"
morli_wait_window
first="$(wait_count watching green 500 $big)"
wait_differing moving "$first" 1 $big >/dev/null
sleep $((length + 2))
morli_running || e2e_fail "the program ended with the recording, before a key"
# At the recorded pace: not much quicker than the game was played.
elapsed=$((SECONDS - started))
[ "$elapsed" -ge $((length * 3 / 4)) ] || e2e_fail "a ${length} s game was over after ${elapsed} s"
ended="$(screenshot ended)"
sleep 1
expect_eq "$(differing "$ended" "$(screenshot still_ended)")" 0 "pixels changed at the end"
press Return
morli_wait_exit 10
expect_status 0
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"

# A longer one (Blind on the Fortress, about 12 s), left with Escape well before its end.
length="$(env -u DISPLAY "$MORLI_BIN" --check-replay "$golden/blind-fortress.replay" |
  sed -n 's/.*play time \([0-9]*\)\..*/\1/p')"
play_replay "$golden/blind-fortress.replay"
morli_wait_window
started=$SECONDS
first="$(screenshot blind)"
wait_differing blind_moving "$first" 1 $big >/dev/null
morli_key Escape
morli_wait_exit 5
expect_status 0
[ $((SECONDS - started)) -lt "$length" ] || e2e_fail "Escape did not end the ${length} s game early"

# The crash on the Sphere, gone about in while paused. The picture tool draws what watching it
# straight through shows: paused where End and a frame back go, and at its end.
"$gallery" --data "$MORLI_DAT" --only watch-paused "$E2E_DIR/pictures" >/dev/null 2>&1 &&
  "$gallery" --data "$MORLI_DAT" --only watch-end "$E2E_DIR/pictures" >/dev/null 2>&1 ||
  e2e_fail "the picture tool cannot draw the watching pictures"
play_replay "$golden/traditional-sphere-crash.replay"
morli_wait_window
wait_count crash_watching green 500 $big >/dev/null
press space End comma comma period # paused; 3 s before the end; two frames back, one on
wait_screen seeked "$E2E_DIR/pictures/watch-paused.png"
press Down # 10 s on, past the end: the end
wait_screen at_end "$E2E_DIR/pictures/watch-end.png"
press Home
wait_differing home "$E2E_DIR/pictures/watch-end.png" 1 $big >/dev/null # no longer the end
# From 3 s before the end at half the speed: the crash 2 s of play later, then its second of
# sparks, then the end as before.
press End Left space
sparks=0
end_worm="$(screens "$E2E_DIR/pictures/watch-end.png" count worm)"
for i in $(seq 1 60); do
  shot="$(screenshot playing_on)"
  [ "$(differing "$shot" "$E2E_DIR/pictures/watch-end.png")" = 0 ] && break
  n="$(screens "$shot" count worm)"
  [ "$n" -gt "$sparks" ] && sparks=$n
  morli_running || e2e_fail "the program ended before the end of the replay"
  sleep 0.2
done
wait_screen end_again "$E2E_DIR/pictures/watch-end.png"
e2e_log "the worm's pixels: at most $sparks while it played on, $end_worm at the end"
[ "$sparks" -gt $((end_worm + 100)) ] ||
  e2e_fail "no sparks after the crash: at most $sparks of the worm's pixels, $end_worm at the end"
press Return
morli_wait_exit 10
expect_status 0
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"

# A header that claims 120 points for the game of 110: read on the terminal, found out as it
# opens in the game.
"$E2E_PYTHON" - "$golden/traditional-sphere-crash.replay" "$E2E_DIR/claims.replay" <<'PY' ||
import struct, sys, zlib
good = bytearray(open(sys.argv[1], "rb").read())
at = 12  # after the magic, the format and the rules
for _ in range(2):  # version, surface
    at += 2 + struct.unpack("<H", good[at:at + 2])[0]
at += 1 + 4  # type, seed
at += 2 + struct.unpack("<H", good[at:at + 2])[0]  # name
at += 8  # end time
at += 2 + struct.unpack("<H", good[at:at + 2])[0]  # table
at += 1 + 4  # finished, frames
assert struct.unpack("<i", good[at:at + 4])[0] == 110
body = good[:-4]
body[at:at + 4] = struct.pack("<i", 120)
open(sys.argv[2], "wb").write(bytes(body) + struct.pack("<I", zlib.crc32(bytes(body))))
PY
  e2e_fail "cannot make the recording that claims another score"
play_replay claims.replay
morli_wait_exit 20
expect_status 1
expect_file_contains "$E2E_DIR/stderr.txt" "claims.replay: Sphere, Traditional, score 120, 426 frames"
expect_file_contains "$E2E_DIR/stderr.txt" ": ends with 110 points, not 120"

# A long recording (a million frames of a millisecond straight on): its opening shows the bar
# after a second, and Escape ends it.
"$long_recording" "$E2E_DIR/long.replay" 1000000 || e2e_fail "cannot make the long recording"
play_replay long.replay
morli_wait_window
hint_rows=(257 266) # "Escape stops" under the bar, where "Preparing..." shows its own
wait_count opening text 30 $big "${hint_rows[@]}" >/dev/null
morli_key Escape
morli_wait_exit 5
expect_status 0
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"
e2e_pass
