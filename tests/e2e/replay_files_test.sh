# A real game played into a high-score table leaves its recording under replays/, named by the
# game's id, which the entry's key in "morli.cfg" gives, beside the last game's file; both check
# ok with --check-replay, and --replay-info tells the entry's player, end time and table. The
# game replays the golden Sphere game (MORLI_TEST_STEERING), so the last game's recording, made
# anew while it was played, is that file byte for byte.
# labels: tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"

crash_into_table Rec

# The entry as "morli.cfg" holds it: its key "replay0" gives the id that names its file, then
# the entry it belongs to.
entry() { awk -v key="$1" '/^\[/ { in_table = ($0 == "[sphere]") } in_table && $1 == key { $1 = $2 = ""; sub(/^ +/, ""); print }' "$cfg"; }
[ "$(entry name0)" = "Rec" ] || e2e_fail "the entry is not in morli.cfg"
score="$(entry score0)" time="$(entry time0)" playtime="$(entry playtime0)"
[ "$score" = 110 ] || e2e_fail "the recorded game scored $score, not 110"
read -r id rest <<<"$(entry replay0)"
[[ "$id" =~ ^[0-9a-f]{16}$ ]] || e2e_fail "replay0 holds no id: $(entry replay0)"
expect_eq "$rest" "110 $playtime $time Rec" "the entry replay0 names"
file="replays/sphere.$id.replay"
[ -f "$E2E_DIR/$file" ] || e2e_fail "no $file: $(ls "$E2E_DIR/replays" 2>&1)"
[ "$(ls "$E2E_DIR/replays")" = "$(printf 'last.replay\nsphere.%s.replay' "$id")" ] ||
  e2e_fail "replays/ holds $(ls "$E2E_DIR/replays")"
cmp -s "$E2E_DIR/replays/last.replay" "$CRASH_GAME" || e2e_fail "the last game's recording is not the game played"

out="$(cd "$E2E_DIR" && env -u DISPLAY "$MORLI_BIN" --check-replay "$file" replays/last.replay)"
status=$?
e2e_log "$out"
[ "$status" -eq 0 ] || e2e_fail "--check-replay: status $status: $out"
expect_eq "$out" "$(printf '%s: Sphere, Traditional, score 110, 426 frames, play time 7.10 s: ok\n%s' \
  "$file" "replays/last.replay: Sphere, Traditional, score 110, 426 frames, play time 7.10 s: ok")" \
  "--check-replay"

# The entry's file names its entry; the last game's made none.
info="$(cd "$E2E_DIR" && env -u DISPLAY "$MORLI_BIN" --replay-info "$file" replays/last.replay)" ||
  e2e_fail "--replay-info: status $?: $info"
e2e_log "$info"
ended="$(TZ=UTC date -d "@$time" '+%Y-%m-%d %H:%M:%S UTC')"
expect_eq "$(sed -n '2,/^replays\/last/p' <<<"$info" | grep -E '^  (player|ended|table):')" \
  "$(printf '  player: Rec\n  ended: %s (%s)\n  table: sphere' "$ended" "$time")" "the entry's file"
expect_eq "$(sed -n '/^replays\/last/,$p' <<<"$info" | grep -E '^  (player|ended|table):')" \
  "$(printf '  player: none\n  ended: unknown\n  table: none')" "the last game's file"
e2e_pass
