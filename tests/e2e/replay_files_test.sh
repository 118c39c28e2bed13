# A real game played into a high-score table leaves its recording under replays/, named after
# its entry in "morli.cfg", beside the last game's file; both check ok with --check-replay.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
# A Traditional table of "Moebius twist" whose places are below any score, so that even a worm
# that caught nothing (score 0) enters it.
for p in 0 1 2 3 4 5 6 7 8 9; do
  printf 'name%d = Nobody\nscore%d = -1\nplaytime%d = 0\ntime%d = 0\n' $p $p $p $p
done | sed '1i [mtwist]' >"$cfg"

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
crash_worm
wait_count entry bright 100 1000000 0 440 >/dev/null
morli_type "Rec"
press Return
wait_lines_at_least table 23 >/dev/null
press Return # "Ok": the main menu over the dimmed last frame, no game paused
wait_lines_at_least menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0

# The entry as "morli.cfg" holds it: its time and score name its file.
entry() { awk -v key="$1" '/^\[/ { in_table = ($0 == "[mtwist]") } in_table && $1 == key { print $3 }' "$cfg"; }
[ "$(entry name0)" = "Rec" ] || e2e_fail "the entry is not in morli.cfg"
score="$(entry score0)" time="$(entry time0)"
file="replays/mtwist-$time-$score.replay"
e2e_log "entry: score $score at $time"
[ -f "$E2E_DIR/$file" ] || e2e_fail "no $file: $(ls "$E2E_DIR/replays" 2>&1)"
[ "$(ls "$E2E_DIR/replays")" = "$(printf 'last.replay\nmtwist-%s-%s.replay' "$time" "$score")" ] ||
  e2e_fail "replays/ holds $(ls "$E2E_DIR/replays")"
cmp -s "$E2E_DIR/$file" "$E2E_DIR/replays/last.replay" || e2e_fail "the last game is not the entry's game"

out="$(cd "$E2E_DIR" && env -u DISPLAY "$MORLI_BIN" --check-replay "$file" replays/last.replay)"
status=$?
[ "$status" -eq 0 ] || e2e_fail "--check-replay: status $status: $out"
e2e_log "$out"
printf '%s\n' "$out" | grep -qx "$file: M.bius twist, Traditional, score $score, [0-9]* frames, play time [0-9.]* s: ok" ||
  e2e_fail "--check-replay said: $out"
[ "$(printf '%s\n' "$out" | grep -c ': ok$')" -eq 2 ] || e2e_fail "--check-replay said: $out"
e2e_pass
