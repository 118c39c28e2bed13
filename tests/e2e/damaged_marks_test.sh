# Only intact recordings get the "play" mark in a high-score table, in the real game. The Sphere's
# Traditional table holds six entries of the golden crash game, each naming its own file: one
# with a byte flipped near its start, one with a byte flipped in its frames, one cut short (all
# three caught by the checksum), one intact, one made by 1.1.0 (format 1, no checksum: marked
# once its replay beside the screens has proved it) and one of 1.1.0's with its last frame's
# state check changed (only that replay can tell). The marks must come out as
# "no no no yes yes no", and the damaged files stay as they were.
# labels: tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
old_game="$(cd "$(dirname "$0")/../recordings/1.1.0" && pwd)/traditional-sphere-crash.replay"
mkdir "$E2E_DIR/replays"

names=(Head Frame Cut Whole Old Odd)
expected="no no no yes yes no"
{
  echo "[sphere]"
  for p in "${!names[@]}"; do
    id="$(printf '00000000000000%02x' $((p + 1)))"
    echo "name$p = ${names[p]}"
    echo "score$p = 110"
    echo "playtime$p = 7"
    echo "time$p = $((1700000000 + p))"
    echo "replay$p = $id 110 7 $((1700000000 + p)) ${names[p]}"
  done
} >"$E2E_DIR/morli.cfg"
file() { printf '%s/replays/sphere.00000000000000%02x.replay' "$E2E_DIR" $(($1 + 1)); }
"$E2E_PYTHON" - "$CRASH_GAME" "$old_game" "$(file 0)" "$(file 1)" "$(file 2)" "$(file 3)" \
  "$(file 4)" "$(file 5)" <<'EOF'
import sys
good, old = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
def flipped(data, at):
    b = bytearray(data)
    b[at] ^= 0x10
    return bytes(b)
made = [flipped(good, 20), flipped(good, len(good) // 2), good[:-3], good, old,
        flipped(old, len(old) - 1)]
for path, data in zip(sys.argv[3:], made):
    open(path, "wb").write(data)
EOF
damaged_sums="$(cd "$E2E_DIR/replays" && md5sum sphere.0000000000000001.replay \
  sphere.0000000000000002.replay sphere.0000000000000003.replay sphere.0000000000000006.replay)"

# A row is marked when its name line reaches past its date line (the mark after the score).
marks() {
  local shot="$1" p name_right date_right out=()
  for p in "${!names[@]}"; do
    read -r _ name_right <<<"$(screens "$shot" span $((1 + 2 * p)) 0 640)"
    read -r _ date_right <<<"$(screens "$shot" span $((2 + 2 * p)) 0 640)"
    if [ "$name_right" -gt $((date_right + 3)) ]; then out+=(yes); else out+=(no); fi
  done
  echo "${out[*]}"
}

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
press Down Down Down Return
# The title, two lines for each of the six entries, four dashes, the hint, "Ok" and "Clear".
lines=$((1 + 2 * ${#names[@]} + 4 + 3))
table="$(wait_lines table "$lines")"
# 1.1.0's file gets its mark once its replay is done: the table looks again meanwhile.
for _ in $(seq 1 40); do
  [ "$(marks "$table")" = "$expected" ] && break
  sleep 0.5
  table="$(screenshot table)"
done
expect_eq "$(marks "$table")" "$expected" "the marks of Head, Frame, Cut, Whole, Old, Odd"
# The cursor goes up only onto the marked rows: from "Ok", the last of them (Old's) first.
press Up
on_row="$(wait_count on_row bright 1 1000000 $(screens "$table" band 9))"
expect_eq "$(screens "$on_row" kinds 9)" bright "Old's row under the cursor"
press Up
on_row="$(wait_count on_whole bright 1 1000000 $(screens "$table" band 7))"
expect_eq "$(screens "$on_row" kinds 7)" bright "Whole's row under the cursor"
press Escape
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_eq "$(cd "$E2E_DIR/replays" && md5sum sphere.0000000000000001.replay \
  sphere.0000000000000002.replay sphere.0000000000000003.replay sphere.0000000000000006.replay)" \
  "$damaged_sums" "the damaged files"
e2e_pass
