# A real game played into a high-score table leaves its recording under replays/, named after
# its entry in "morli.cfg", beside the last game's file; both check ok with --check-replay. The
# game replays the golden Sphere game (MORLI_TEST_STEERING), so its recording, made anew while it
# was played, is that file byte for byte.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"

morli_start "MORLI_TEST_STEERING=$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
crash_recorded
wait_count entry bright 100 1000000 0 440 >/dev/null
morli_type "Rec"
press Return
wait_lines_at_least table 17 >/dev/null # the table and the two score lines of the game under it
press Return # "Ok": the main menu over the dimmed last frame, no game paused
wait_lines_at_least menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0

# The entry as "morli.cfg" holds it: its time and score name its file.
entry() { awk -v key="$1" '/^\[/ { in_table = ($0 == "[sphere]") } in_table && $1 == key { print $3 }' "$cfg"; }
[ "$(entry name0)" = "Rec" ] || e2e_fail "the entry is not in morli.cfg"
score="$(entry score0)" time="$(entry time0)"
[ "$score" = 110 ] || e2e_fail "the recorded game scored $score, not 110"
file="replays/sphere-$time-$score.replay"
[ -f "$E2E_DIR/$file" ] || e2e_fail "no $file: $(ls "$E2E_DIR/replays" 2>&1)"
[ "$(ls "$E2E_DIR/replays")" = "$(printf 'last.replay\nsphere-%s-%s.replay' "$time" "$score")" ] ||
  e2e_fail "replays/ holds $(ls "$E2E_DIR/replays")"
cmp -s "$E2E_DIR/$file" "$CRASH_GAME" || e2e_fail "the entry's recording is not the game played"
cmp -s "$E2E_DIR/$file" "$E2E_DIR/replays/last.replay" || e2e_fail "the last game is not the entry's game"

out="$(cd "$E2E_DIR" && env -u DISPLAY "$MORLI_BIN" --check-replay "$file" replays/last.replay)"
status=$?
e2e_log "$out"
[ "$status" -eq 0 ] || e2e_fail "--check-replay: status $status: $out"
expect_eq "$out" "$(printf '%s: Sphere, Traditional, score 110, 426 frames, play time 7.10 s: ok\n%s' \
  "$file" "replays/last.replay: Sphere, Traditional, score 110, 426 frames, play time 7.10 s: ok")" \
  "--check-replay"
e2e_pass
