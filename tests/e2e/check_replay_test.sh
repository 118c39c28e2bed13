# `morli --check-replay` and `morli --replay-info` as a player runs them, with no display: a good
# recording in this version's format and the same game as 1.1.0 recorded it, one made by another
# version, damaged ones (a byte changed anywhere, cut short), one whose header claims another
# score, one made by newer rules, a pipe, a name with a newline, each with its answer and exit
# status; then all at once; what a header holds; and Ctrl-C in a long check on a terminal, after
# its progress showed. Nothing is written where it runs.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
corpus="$(cd "$(dirname "$0")/../recordings/1.1.0" && pwd)"
long_recording="$(dirname "$MORLI_BIN")/long_recording"
work="$E2E_DIR/check"
mkdir -p "$work"
cp "$golden/traditional-sphere-crash.replay" "$work/good.replay"
cp "$corpus/traditional-sphere-crash.replay" "$work/old.replay"
cd "$work" || e2e_fail "no folder $work"
size=$(stat -c %s good.replay)
"$E2E_PYTHON" - <<'PY' || e2e_fail "cannot make the bad files"
import struct, zlib

def seal(body):
    return body + struct.pack("<I", zlib.crc32(body))

good = bytearray(open("good.replay", "rb").read())
assert good[8:10] == b"\x02\x00", "format 2"
assert struct.unpack("<I", good[-4:])[0] == zlib.crc32(good[:-4]), "sealed"
# The header's fields after the format: rules, version, surface, type, seed, name, end time,
# table, finished, frames, score.
at = 10
rules_at = at
at += 2
for _ in range(2):  # version, surface
    at += 2 + struct.unpack("<H", good[at:at + 2])[0]
at += 1 + 4
at += 2 + struct.unpack("<H", good[at:at + 2])[0]  # name
at += 8
at += 2 + struct.unpack("<H", good[at:at + 2])[0]  # table
at += 1 + 4
score_at = at
score = struct.unpack("<i", good[score_at:score_at + 4])[0]
assert score == 110, score

changed = bytearray(good)
changed[-5] ^= 0x5A  # the check of the last frame, the file not sealed again
open("changed.replay", "wb").write(changed)
open("cut.replay", "wb").write(good[: len(good) // 2])
open("tiny.replay", "wb").write(good[:12])
claims = bytearray(good[:-4])
claims[score_at:score_at + 4] = struct.pack("<i", score + 10)
open("claims.replay", "wb").write(seal(bytes(claims)))
newer = bytearray(good[:-4])
newer[rules_at:rules_at + 2] = struct.pack("<H", 2)
open("newer.replay", "wb").write(seal(bytes(newer)))
for i, at in enumerate(range(len(good) // 10, len(good), len(good) // 5)):
    flipped = bytearray(good)
    flipped[at] ^= 1 << i
    open("flip%d.replay" % i, "wb").write(flipped)

# The same game as 1.1.0 recorded it: format 1, no checksum; by another version; its last
# frame's check changed, which only the replay finds.
old = bytearray(open("old.replay", "rb").read())
assert old[8:10] == b"\x01\x00", "format 1"
at = 10  # the version's length, then its text
assert old[at + 1 : at + 1 + old[at]] == b"1.1.0"
open("other.replay", "wb").write(old[:at] + bytes([3]) + b"1.0" + old[at + 1 + old[at] :])
old[-1] ^= 0x5A
open("changed1.replay", "wb").write(old)
PY
rm -f "$E2E_DIR/morli.dat"
mkfifo pipe.replay
cp good.replay "$(printf 'x.replay\nforged.replay')"

# check FILE...: runs the check without a display; sets STATUS and OUT.
check() {
  OUT="$(env -u DISPLAY timeout 20 "$MORLI_BIN" --check-replay "$@" 2>"$work/stderr.txt")"
  STATUS=$?
  [ "$STATUS" -ne 124 ] || e2e_fail "the check of $* did not end"
  [ -s "$work/stderr.txt" ] && e2e_fail "the check wrote to stderr: $(cat "$work/stderr.txt")"
  return 0
}
# expect_line FILE STATUS TEXT: the check of FILE ends with STATUS and prints TEXT.
expect_line() {
  check "$1"
  [ "$STATUS" -eq "$2" ] || e2e_fail "$1: status $STATUS ($OUT)"
  [ "$OUT" = "$3" ] || e2e_fail "$1: '$OUT', not '$3'"
}

check good.replay
[ "$STATUS" -eq 0 ] || e2e_fail "good file: status $STATUS ($OUT)"
good_line="$OUT"
[[ "$good_line" =~ ^good\.replay:\ Sphere,\ Traditional,\ score\ 110,\ ([0-9]+)\ frames,\ play\ time\ [0-9]+\.[0-9]{2}\ s:\ ok$ ]] ||
  e2e_fail "good file: '$good_line'"
frames="${BASH_REMATCH[1]}"
e2e_log "good: $good_line"
expect_line old.replay 0 "${good_line/good.replay/old.replay}"
expect_line other.replay 0 "${good_line/good.replay/other.replay}"

expect_line changed.replay 2 "changed.replay: damaged (checksum)"
# The format-1 file has no checksum: only its replay finds the change.
check changed1.replay
[ "$STATUS" -eq 1 ] || e2e_fail "changed format-1 file: status $STATUS ($OUT)"
[ "$OUT" = "$(echo "${good_line/good.replay/changed1.replay}" | sed "s/: ok\$/: differs at frame $frames/")" ] ||
  e2e_fail "changed format-1 file: '$OUT'"
expect_line cut.replay 2 "cut.replay: damaged (checksum)"
expect_line tiny.replay 2 "tiny.replay: cut short"
check claims.replay
[ "$STATUS" -eq 1 ] || e2e_fail "claims: status $STATUS ($OUT)"
[[ "$OUT" == *"score 120, "*": ends with 110 points, not 120" ]] || e2e_fail "claims: '$OUT'"
expect_line newer.replay 2 "newer.replay: made by Morli $MORLI_VERSION with rules 2; this is $MORLI_VERSION, which plays rules up to 1"
for flipped in flip*.replay; do
  check "$flipped"
  [ "$STATUS" -eq 2 ] || e2e_fail "$flipped: status $STATUS ($OUT)"
  [ "$OUT" = "$flipped: damaged (checksum)" ] || e2e_fail "$flipped: '$OUT'"
done
expect_line pipe.replay 2 "pipe.replay: not a regular file"
check "$(printf 'x.replay\nforged.replay')"
[ "$STATUS" -eq 0 ] || e2e_fail "the newline name: status $STATUS"
[ "$(printf '%s\n' "$OUT" | wc -l)" -eq 1 ] || e2e_fail "a name made two lines: '$OUT'"
[[ "$OUT" == 'x.replay\nforged.replay: Sphere, '*': ok' ]] || e2e_fail "the newline name: '$OUT'"

# All at once: a line for each, in order, and the worst status.
check good.replay claims.replay
[ "$STATUS" -eq 1 ] || e2e_fail "good and claims: status $STATUS"
check good.replay claims.replay cut.replay other.replay
[ "$STATUS" -eq 2 ] || e2e_fail "all four: status $STATUS"
[ "$(printf '%s\n' "$OUT" | cut -d: -f1 | tr '\n' ' ')" = "good.replay claims.replay cut.replay other.replay " ] ||
  e2e_fail "all four: '$OUT'"

# What the header holds, one field a line.
info="$(env -u DISPLAY "$MORLI_BIN" --replay-info good.replay old.replay 2>&1)" ||
  e2e_fail "--replay-info: status $? ($info)"
for line in "good.replay:" "  format: 2" "  rules: 1" "  made by: Morli $MORLI_VERSION" "  surface: sphere (Sphere)" \
            "  game type: Traditional" "  score: 110" "  frames: $frames" "  player: none" \
            "old.replay:" "  format: 1" "  file checksum: none (format 1)"; do
  grep -qxF -- "$line" <<<"$info" || e2e_fail "--replay-info has no line '$line': $info"
done
grep -qE '^  file checksum: [0-9a-f]{8} \(CRC-32, matches\)$' <<<"$info" ||
  e2e_fail "--replay-info: no file checksum: $info"

# Ctrl-C on a terminal during a long check: the progress shows after a second; the files
# already checked keep their lines, the one it stopped in gets none; the program ends as SIGINT
# ends it (130 in a shell).
"$long_recording" long.replay 1500000 || e2e_fail "cannot make a long recording"
"$E2E_PYTHON" - "$MORLI_BIN" <<'PY' || e2e_fail "Ctrl-C in a long check"
import os, pty, select, signal, sys, time

pid, fd = pty.fork()
if pid == 0:
    os.environ.pop("DISPLAY", None)
    os.execv(sys.argv[1], [sys.argv[1], "--check-replay", "good.replay", "long.replay", "good.replay"])
seen = b""
deadline = time.time() + 60
def read_some(timeout):
    global seen
    ready, _, _ = select.select([fd], [], [], timeout)
    if not ready:
        return True
    try:
        data = os.read(fd, 4096)
    except OSError:
        return False
    seen += data
    return bool(data)
while b"long.replay: checking, " not in seen and time.time() < deadline:
    if not read_some(0.1):
        break
assert b"long.replay: checking, " in seen, "no progress shown: %r" % seen
os.kill(pid, signal.SIGINT)
while read_some(1):
    pass
_, status = os.waitpid(pid, 0)
assert os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT, "ended with %r" % status
lines = seen.replace(b"\r\n", b"\n").split(b"\n")
checked = [l for l in lines if l.endswith(b": ok")]
assert len(checked) == 1 and checked[0].startswith(b"good.replay: Sphere"), seen
assert seen.endswith(b"\x1b[K"), "the progress line is not wiped: %r" % seen[-80:]
PY

listing="changed.replay changed1.replay claims.replay cut.replay flip0.replay flip1.replay flip2.replay"
listing+=" flip3.replay flip4.replay good.replay long.replay newer.replay old.replay other.replay"
listing+=" pipe.replay stderr.txt tiny.replay x.replay\\nforged.replay "
[ "$(ls -b | tr '\n' ' ')" = "$listing" ] ||
  e2e_fail "files were written where the check ran: $(ls -b | tr '\n' ' ')"
[ "$(stat -c %s good.replay)" = "$size" ] || e2e_fail "the good file changed"
e2e_pass
