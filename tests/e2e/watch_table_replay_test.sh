# Watching a game from its high-score table: a game played into the Sphere's table (the golden
# game, replayed by MORLI_TEST_STEERING), the program ended and started again, the table opened
# from the main menu; the cursor goes up onto the row, which shows the "play" mark, and Enter
# shows the game in its own view with "Replay: Rec, 110" and a progress bar that fills. At its end
# the last frame stays until a key, then the table shows again with the cursor on the same row;
# watched again, Escape leaves it early.
# Runs alone: the progress bar fills within 2 s; the game and Escape end it in set times.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
big=1000000
# The table: its title, Rec's name and date lines, nine dashes, the hint, "Ok", "Clear highscores".
rec_table=15
bar_rows=(14 26) # the replay's progress bar, under its line at the top of the game screen

morli_start "MORLI_TEST_STEERING=$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
crash_recorded
wait_count entry bright 100 $big 0 440 >/dev/null
morli_type "Rec"
press Return
wait_lines_at_least table 17 >/dev/null # the table and the two score lines of the game under it
press Return
wait_lines_at_least menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
ls "$E2E_DIR"/replays/sphere.????????????????.replay >/dev/null 2>&1 || e2e_fail "no recording of the entry"

# A new run, without the recorded steering: "Highscores" (Sphere, Traditional).
morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
press Down Down Down Return
table="$(wait_lines table "$rec_table")"
expect_eq "$(screens "$table" kinds 1)" text "Rec's row before the cursor reaches it"
expect_eq "$(screens "$table" kinds 13)" bright "the focused 'Ok'"
# The mark: Rec's name line reaches beyond the score column, as far as no other line does.
read -r _ rec_right <<<"$(screens "$table" span 1 0 640)"
read -r _ date_right <<<"$(screens "$table" span 2 0 640)"
[ "$rec_right" -gt $((date_right + 3)) ] || e2e_fail "no mark after Rec's score ($rec_right, $date_right)"

press Up # onto Rec's row, the only one with a recording
on_row="$(wait_count on_row bright 1 $big $(screens "$table" band 1))"
expect_eq "$(screens "$on_row" kinds 1)" bright "Rec's row under the cursor"
expect_eq "$(screens "$on_row" kinds 13)" text "'Ok' without the cursor"

started=$SECONDS
press Return
watching="$(wait_count watching green 500 $big)"
read -r line_top line_bottom <<<"$(screens "$watching" band 0)"
[ "$line_bottom" -lt "${bar_rows[0]}" ] || e2e_fail "no line above the progress bar"
expect_eq "$(screens "$watching" holds-glyphs "$line_top" "$line_bottom" "$table" 1 $((rec_right - 5)))" yes \
  "the line over the game names Rec and the score 110"
first_fill="$(screens "$watching" count bright "${bar_rows[@]}")"
wait_differing moving "$watching" 1 $big >/dev/null
sleep 2
later="$(screenshot later)"
later_fill="$(screens "$later" count bright "${bar_rows[@]}")"
[ "$later_fill" -gt "$first_fill" ] || e2e_fail "the progress bar did not fill ($first_fill, then $later_fill)"
# The 7.1 s game ends, and its last frame stays under "End of replay" until a key: then the table
# again, the cursor on the same row.
sleep $((7 + 2 - (SECONDS - started)))
ended="$(screenshot ended)"
[ "$(screens "$ended" count green)" -ge 500 ] || e2e_fail "the game's last frame is not shown at its end"
sleep 1
expect_eq "$(differing "$ended" "$(screenshot still_ended)")" 0 "pixels changed at the end"
press Return
back="$(wait_lines back "$rec_table")"
expect_eq "$(screens "$back" kinds 1)" bright "the cursor on Rec's row after watching"
expect_eq "$(screens "$back" same-band "$on_row" 1)" yes "Rec's row as before"

# Again, left early with Escape.
started=$SECONDS
press Return
wait_count again green 500 $big >/dev/null
press Escape
back="$(wait_lines escaped "$rec_table")"
[ $((SECONDS - started)) -lt 7 ] || e2e_fail "Escape did not end the game early"
expect_eq "$(screens "$back" kinds 1)" bright "the cursor on Rec's row after Escape"
press Escape # the table, then the main menu
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"
e2e_pass
