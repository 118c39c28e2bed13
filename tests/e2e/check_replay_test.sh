# `morli --check-replay` as a player runs it, with no display: a good recording, one with a byte
# of its frames changed, one cut short and one from another version, each with its answer and
# exit status, then all four at once. Nothing is written where it runs.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
work="$E2E_DIR/check"
mkdir -p "$work"
cp "$golden/traditional-sphere-crash.replay" "$work/good.replay"
cd "$work" || e2e_fail "no folder $work"
size=$(stat -c %s good.replay)
# The last byte is the check of the last frame.
"$E2E_PYTHON" - <<'PY' || e2e_fail "cannot make the bad files"
data = bytearray(open("good.replay", "rb").read())
changed = bytearray(data)
changed[-1] ^= 0x5A
open("changed.replay", "wb").write(changed)
open("cut.replay", "wb").write(data[: len(data) // 2])
at = 10  # after the magic and the format: the version's length, then its text
version = data[at + 1 : at + 1 + data[at]]
assert version == b"1.1.0", version
open("old.replay", "wb").write(data[:at] + bytes([3]) + b"1.0" + data[at + 1 + data[at] :])
PY
rm -f "$E2E_DIR/morli.dat"

# check FILE...: runs the check without a display; sets STATUS and OUT.
check() {
  OUT="$(env -u DISPLAY "$MORLI_BIN" --check-replay "$@" 2>"$work/stderr.txt")"
  STATUS=$?
  [ -s "$work/stderr.txt" ] && e2e_fail "the check wrote to stderr: $(cat "$work/stderr.txt")"
  return 0
}

check good.replay
[ "$STATUS" -eq 0 ] || e2e_fail "good file: status $STATUS ($OUT)"
good_line="$OUT"
[[ "$good_line" =~ ^good\.replay:\ Sphere,\ Traditional,\ score\ ([0-9]+),\ ([0-9]+)\ frames,\ play\ time\ [0-9]+\.[0-9]{2}\ s:\ ok$ ]] ||
  e2e_fail "good file: '$good_line'"
frames="${BASH_REMATCH[2]}"
e2e_log "good: $good_line"

check changed.replay
[ "$STATUS" -eq 1 ] || e2e_fail "changed file: status $STATUS ($OUT)"
expect="${good_line/good.replay/changed.replay}"
[ "$OUT" = "${expect%: ok}: differs at frame $frames" ] || e2e_fail "changed file: '$OUT'"

check cut.replay
[ "$STATUS" -eq 2 ] || e2e_fail "cut file: status $STATUS"
[ "$OUT" = "cut.replay: cut short" ] || e2e_fail "cut file: '$OUT'"

check old.replay
[ "$STATUS" -eq 2 ] || e2e_fail "old file: status $STATUS"
[ "$OUT" = "old.replay: made by Morli 1.0, this is 1.1.0" ] || e2e_fail "old file: '$OUT'"

# All at once: a line for each, in order, and the worst status.
check good.replay changed.replay
[ "$STATUS" -eq 1 ] || e2e_fail "good and changed: status $STATUS"
check good.replay changed.replay cut.replay old.replay
[ "$STATUS" -eq 2 ] || e2e_fail "all four: status $STATUS"
[ "$(printf '%s\n' "$OUT" | cut -d: -f1 | tr '\n' ' ')" = "good.replay changed.replay cut.replay old.replay " ] ||
  e2e_fail "all four: '$OUT'"

[ "$(ls)" = "$(printf 'changed.replay\ncut.replay\ngood.replay\nold.replay\nstderr.txt')" ] ||
  e2e_fail "files were written where the check ran: $(ls)"
[ "$(stat -c %s good.replay)" = "$size" ] || e2e_fail "the good file changed"
e2e_pass
