# The high-score screen as a player sees it: ten "Nobody" rows for an empty table, clearing a
# table with its confirmation, and the cleared table in "morli.cfg".
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
screens() { python3 "$(dirname "$0")/program_screens.py" "$@"; }
expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"; }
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
# "Game type: " to "Hunt", then "Highscores": the empty Hunt table of "Sphere".
morli_key Down Down Right Down Return
sleep 0.5
table="$(screenshot hunt_table)"
# The title, ten rows with their info lines, "Ok" and "Clear highscores".
expect_eq "$(screens "$table" bands)" 23 "lines of the table screen"
centre="$(screens "$table" centre)"
[ "$centre" -ge 300 ] && [ "$centre" -le 340 ] || e2e_fail "the table is not centred ($centre)"
expect_eq "$(screens "$table" kinds 0)" bright "the surface's name as title"
expect_eq "$(screens "$table" same-rows 1 2 10)" yes "ten equal 'Nobody' rows"
expect_eq "$(screens "$table" same-rows 2 2 10)" yes "ten equal info lines"
expect_eq "$(screens "$table" kinds 21)" bright "the focused 'Ok'"
morli_key Return
sleep 0.3

# The Traditional table holds Ann; clear it: "Clear highscores", then "Yes".
morli_key Down Down Left Down Return
sleep 0.5
ann="$(screenshot traditional_table)"
expect_eq "$(screens "$ann" same-rows 1 2 2)" no "Ann's row differs from the empty one"
expect_eq "$(screens "$ann" same-rows 3 2 9)" yes "nine equal empty rows"
morli_key Down Return
sleep 0.5
ask="$(screenshot confirmation)"
# "Really clear highscores?", "No" (focused), "Yes".
expect_eq "$(screens "$ask" bands)" 3 "lines of the confirmation"
expect_eq "$(screens "$ask" kinds 1)" bright "the focused 'No'"
morli_key Down Return
sleep 0.5
cleared="$(screenshot cleared_table)"
expect_eq "$(screens "$cleared" bands)" 23 "lines of the cleared table"
expect_eq "$(screens "$cleared" same-rows 1 2 10)" yes "ten equal rows after clearing"
for p in 0 1 9; do
  expect_file_contains "$cfg" "name$p = Nobody"
done
grep -q "score0 = 40" "$cfg" && e2e_fail "Ann's score is still in morli.cfg"
morli_key Return
sleep 0.3
morli_key Escape
morli_wait_exit 10
expect_status 0
e2e_pass
