# The high-score screen as a player sees it: ten "Nobody" rows for an empty table, clearing a
# table with its confirmation, and the cleared table in "morli.cfg".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
cat >"$cfg" <<'CFG'
[sphere]
name0 = Ann
score0 = 40
playtime0 = 12
time0 = 1000000000
CFG

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
# "Game type: " to "Hunt", then "Highscores": the empty Hunt table of "Sphere".
press Down Down Right Down Return
# The title, ten rows with their info lines, "Ok" and "Clear highscores".
table="$(wait_lines hunt_table 23)"
centre="$(screens "$table" centre)"
[ "$centre" -ge 300 ] && [ "$centre" -le 340 ] || e2e_fail "the table is not centred ($centre)"
expect_eq "$(screens "$table" kinds 0)" bright "the surface's name as title"
expect_eq "$(screens "$table" same-rows 1 2 10)" yes "ten equal 'Nobody' rows"
expect_eq "$(screens "$table" same-rows 2 2 10)" yes "ten equal info lines"
expect_eq "$(screens "$table" kinds 21)" bright "the focused 'Ok'"
press Return

# The Traditional table holds Ann; clear it: "Clear highscores", then "Yes". The cursor came
# back on "Highscores": up to "Game type: ", Traditional, and down again.
wait_lines menu 9 >/dev/null
press Up Left Down Return
ann="$(wait_lines traditional_table 23)"
expect_eq "$(screens "$ann" same-rows 1 2 2)" no "Ann's row differs from the empty one"
expect_eq "$(screens "$ann" same-rows 3 2 9)" yes "nine equal empty rows"
press Down Return
# "Really clear highscores?", "No" (focused), "Yes".
ask="$(wait_lines confirmation 3)"
expect_eq "$(screens "$ask" kinds 1)" bright "the focused 'No'"
press Down Return
cleared="$(wait_lines cleared_table 23)"
expect_eq "$(screens "$cleared" same-rows 1 2 10)" yes "ten equal rows after clearing"
for p in 0 1 9; do
  expect_file_contains "$cfg" "name$p = Nobody"
done
grep -q "score0 = 40" "$cfg" && e2e_fail "Ann's score is still in morli.cfg"
press Return
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
e2e_pass
