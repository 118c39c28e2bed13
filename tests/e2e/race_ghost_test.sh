# Racing a ghost as a player does. `--race-replay` refuses each file that cannot be raced in one
# line on stderr, worded as --check-replay words it, and opens no window (status 2). The crash
# game on the Sphere is played into the table as "Rec" (MORLI_TEST_STEERING); in a new run R on
# Rec's row races it while the game that outlives it is played (its recorded steering, from the
# same seed): the ghost's blue is in the picture with the race line, whose score is the crash
# game's 110; the ghost bursts and goes while the player's worm plays on, its line staying. The
# raced game enters the table, its recording names Rec's as its ghost and both files stay; it is
# watched with `--play-replay`, which shows the ghost, and H (paused) hides it and shows it again
# while its line stays. `--race-replay` on the golden crash game races it the same way.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
outlives="$golden/traditional-sphere-outlives.replay"
big=1000000
above_lines=(0 450)  # the picture over the lines at the bottom (the ghost's worm, its ring)
race_line=(455 466)  # "Ghost: N (+M)" at the bottom left, above "High score:"
score_line=(467 479) # "Score: N" at the bottom right
# One recorded frame a refresh: the recorded games play at their own pace.
printf '[game]\nmaxfps = 60\n' >"$E2E_DIR/morli.cfg"

# race_replay FILE [ENV...]: starts the game racing FILE; sets MORLI_PID.
race_replay() {
  local file="$1"
  shift
  (cd "$E2E_DIR" && exec env "$@" "$MORLI_BIN" --race-replay "$file" >"$E2E_DIR/stdout.txt" \
    2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

# glyphs PICTURE ROWS KIND X0 X1: the characters of a line, one word each.
glyphs() { screens "$1" glyphs "$2" "$3" "$4" "$5" "$6"; }

# --- Files that cannot be raced: each refused in its line, before a window opens.
"$E2E_PYTHON" - "$golden/traditional-sphere-crash.replay" "$E2E_DIR" <<'PY' ||
import struct, sys, zlib
good = open(sys.argv[1], "rb").read()
folder = sys.argv[2]
def sealed(body):
    return bytes(body) + struct.pack("<I", zlib.crc32(bytes(body)))
def write(name, data):
    open(folder + "/" + name, "wb").write(data)
damaged = bytearray(good)
damaged[len(good) // 2] ^= 1
write("damaged.replay", bytes(damaged))
write("text.replay", b"a shopping list\n")
body = bytearray(good[:-4])
body[10:12] = struct.pack("<H", 99)  # the rules, after the magic and the format
write("newer-rules.replay", sealed(body))
body = bytearray(good[:-4])
body[8:10] = struct.pack("<H", 3)  # the format
write("newer-format.replay", sealed(body))
at = body.index(b"\x06\x00sphere")  # the surface's key, a 16-bit length and its bytes
body = bytearray(good[:-4])
body[at + 2:at + 8] = b"spherz"
write("elsewhere.replay", sealed(body))
PY
  e2e_fail "cannot make the files that cannot be raced"
refusals=(
  "damaged.replay|damaged (checksum)"
  "text.replay|not a Morli recording"
  "newer-rules.replay|with rules 99; this is "
  "newer-format.replay|in recording format 3; this is "
  "elsewhere.replay|unknown surface \"spherz\""
  "missing.replay|not found"
)
for refusal in "${refusals[@]}"; do
  file="${refusal%%|*}" words="${refusal#*|}"
  race_replay "$file"
  morli_wait_exit 10
  expect_status 2
  [ "$(wc -l <"$E2E_DIR/stderr.txt")" = 1 ] || e2e_fail "$file: not one line: $(cat "$E2E_DIR/stderr.txt")"
  grep -q "^$file: " "$E2E_DIR/stderr.txt" && grep -qF -- "$words" "$E2E_DIR/stderr.txt" ||
    e2e_fail "$file: '$(cat "$E2E_DIR/stderr.txt")' does not say '$words'"
  [ -z "$(morli_window_id)" ] || e2e_fail "a window opened for $file"
done
[ ! -d "$E2E_DIR/replays" ] || e2e_fail "a refused file left replays/ behind"

# --- The crash game into the Sphere's table as "Rec".
morli_start "MORLI_TEST_STEERING=$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
crash_recorded
crash_end="$(wait_count entry bright 100 $big 0 440)" # over the last frame, "Score: 110"
read -r -a crash_words <<<"$(glyphs "$crash_end" "${score_line[@]}" text 320 640)"
morli_type "Rec"
press Return
wait_lines_at_least table 17 >/dev/null
press Return
wait_lines_at_least menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
rec_file="$(ls "$E2E_DIR"/replays/sphere.????????????????.replay)"
rec_id="$(basename "$rec_file" .replay)"
rec_id="${rec_id#sphere.}"

# --- R on Rec's row: a race, the outliving game played against Rec's as its ghost.
morli_start "MORLI_TEST_STEERING=$outlives"
morli_wait_window
wait_lines menu 9 >/dev/null
press Down Down Down Return
table="$(wait_lines table 15)"
press Up
wait_count on_row bright 1 $big $(screens "$table" band 1) >/dev/null
press r
racing="$(wait_count racing ghost 12 $big "${above_lines[@]}")"
expect_ge "$(screens "$racing" count green)" 500 "the surface in the race"
expect_ge "$(screens "$racing" count ghost "${race_line[@]}")" 30 "the race line in the ghost's blue"
# The ghost bursts and goes while the player's worm plays on; its line stays, with the crash
# game's final score after "Ghost: ".
gone=""
for i in $(seq 1 60); do
  shot="$(screenshot ghost_gone)"
  if [ "$(screens "$shot" count ghost "${above_lines[@]}")" = 0 ] &&
     [ "$(screens "$shot" count bright 0 440)" = 0 ]; then
    gone="$shot"
    break
  fi
  morli_running || e2e_fail "the game ended while the race played"
  sleep 0.25
done
[ -n "$gone" ] || e2e_fail "the ghost never went"
expect_ge "$(screens "$gone" count ghost "${race_line[@]}")" 30 "the race line after the ghost went"
wait_differing playing_on "$gone" 1 $big >/dev/null
read -r -a race_words <<<"$(glyphs "$gone" "${race_line[@]}" ghost 0 320)"
# "Ghost: 110 (+N)": after the colon the characters the crash game's own end showed after
# "Score:", its 110, then a gap and the lead.
[ "${#race_words[@]}" -ge 12 ] || e2e_fail "the race line has ${#race_words[@]} characters"
expect_eq "${race_words[*]:5:4}" "${crash_words[*]:5:4}" "the race line's ':110' against 'Score: 110'"
# The end of the race: the name entry over the last frame.
wait_count race_end bright 100 $big 0 440 >/dev/null
morli_type "Ace"
press Return
wait_lines_at_least raced_table 17 >/dev/null
press Return
wait_lines_at_least menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"
[ -f "$rec_file" ] || e2e_fail "Rec's recording went while Ace's game names it"
ace_file=""
for f in "$E2E_DIR"/replays/sphere.????????????????.replay; do [ "$f" != "$rec_file" ] && ace_file="$f"; done
[ -n "$ace_file" ] || e2e_fail "no recording of Ace's entry"
info="$(env -u DISPLAY "$MORLI_BIN" --replay-info "$ace_file")"
grep -qF "  ghost: $rec_id (state checksum " <<<"$info" || e2e_fail "Ace's recording names no ghost: $info"
grep -qxF "  score: 191" <<<"$info" || e2e_fail "Ace's recording is not the outliving game: $info"
grep -qxF "  ghost: none" <<<"$(env -u DISPLAY "$MORLI_BIN" --replay-info "$rec_file")" ||
  e2e_fail "Rec's recording names a ghost"
expect_eq "$(env -u DISPLAY "$MORLI_BIN" --check-replay "$ace_file" | sed 's/.*: //')" ok "Ace's game checked"

# --- Watching the raced game shows its ghost; H, paused, hides it and shows it again.
(cd "$E2E_DIR" && exec "$MORLI_BIN" --play-replay "$ace_file" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
MORLI_PID=$!
MORLI_STATUS=""
morli_wait_window
wait_count watching green 500 $big >/dev/null
press space Home period period period period period period # paused, a tenth of a second in
shown="$(wait_count watched_ghost ghost 12 $big "${above_lines[@]}")"
sleep 0.5
expect_eq "$(differing "$shown" "$(screenshot still_paused)")" 0 "pixels changed while paused"
press h
hidden="$(wait_count hidden ghost 0 0 "${above_lines[@]}")"
expect_ge "$(screens "$hidden" count ghost "${race_line[@]}")" 30 "the race line with the ghost hidden"
press h
wait_count shown_again ghost 12 $big "${above_lines[@]}" >/dev/null
morli_key Escape
morli_wait_exit 10
expect_status 0

# --- --race-replay on the golden crash game: the same race, from the command line.
race_replay "$golden/traditional-sphere-crash.replay" "MORLI_TEST_STEERING=$outlives"
morli_wait_window
racing="$(wait_count cli_racing ghost 12 $big "${above_lines[@]}")"
expect_ge "$(screens "$racing" count ghost "${race_line[@]}")" 30 "the race line of --race-replay"
morli_running || e2e_fail "the game ended in the race"
kill "$MORLI_PID"
wait "$MORLI_PID" 2>/dev/null || true
MORLI_PID=""
e2e_pass
