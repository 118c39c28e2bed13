# The high-score screen as a player sees it: an empty table (a dim dash for each place), the
# title naming surface and game type, Left/Right through the game types and Page Up/Page Down
# through every surface, both wrapping, "Highscores" with "Random" opening a table, and clearing
# a table after its question, the cleared table in "morli.cfg".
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
# Lines of a table: the title, a name and a date line for each place that holds a score, a dash
# for each empty one, the hint, "Ok" and "Clear highscores".
empty_table=14
ann_table=15

# Presses KEY on the table SHOT shows and waits for its title to change; prints the new shot.
step_table() {
  local key="$1" shot="$2" name="$3" next i
  press "$key"
  for i in $(seq 1 40); do
    next="$(screenshot "$name")"
    [ "$(screens "$next" same-band "$shot" 0)" = no ] && { echo "$next"; return 0; }
    sleep 0.25
  done
  e2e_fail "$name: $key did not change the table"
}

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
# "Game type: " to "Hunt", then "Highscores": the empty Hunt table of "Sphere".
press Down Down Right Down Return
hunt="$(wait_lines hunt_table "$empty_table")"
centre="$(screens "$hunt" centre)"
[ "$centre" -ge 300 ] && [ "$centre" -le 340 ] || e2e_fail "the table is not centred ($centre)"
expect_eq "$(screens "$hunt" kinds 0)" bright "the title"
expect_eq "$(screens "$hunt" same-rows 1 1 10)" yes "ten equal dashes"
expect_eq "$(screens "$hunt" kinds 1)" dim "a dim dash"
expect_eq "$(screens "$hunt" kinds 12)" bright "the focused 'Ok'"

# Right: Blind; Right: Traditional, Ann's; Right: Hunt again. Left wraps back to Traditional.
blind="$(step_table Right "$hunt" blind)"
traditional="$(step_table Right "$blind" traditional)"
wait_lines traditional "$ann_table" >/dev/null
again="$(step_table Right "$traditional" hunt_again)"
expect_eq "$(screens "$again" same-band "$hunt" 0)" yes "three steps right: the same title"
expect_eq "$(screens "$(step_table Left "$again" left)" same-band "$traditional" 0)" yes \
  "Left wraps from Hunt back to Traditional"

# Page Down through all 24 surfaces, each title new, the 25th the first again; Page Up wraps back
# to the last.
shot="$(screenshot surface_0)"
first="$shot"
for n in $(seq 1 24); do
  prev="$shot"
  shot="$(step_table Page_Down "$prev" "surface_$n")"
  [ "$n" -lt 24 ] && [ "$(screens "$shot" same-band "$first" 0)" = yes ] &&
    e2e_fail "Page Down came back to the first surface after $n steps"
  [ "$n" -eq 23 ] && last="$shot"
done
expect_eq "$(screens "$shot" same-band "$first" 0)" yes "24 steps: the first surface again"
expect_eq "$(screens "$(step_table Page_Up "$shot" up)" same-band "$last" 0)" yes \
  "Page Up wraps to the last surface"
press Escape

# "Surface: Random" with "Highscores": a table opens (no game played: the first surface's). The
# cursor came back on "Highscores": up to "Surface: ", Random, down to "Game type: ",
# Traditional, down again.
wait_lines menu 9 >/dev/null
press Up Up Left Down Left Down Return
random="$(wait_lines random_table "$ann_table")"
expect_eq "$(screens "$random" same-band "$traditional" 0)" yes "Sphere's Traditional table"

# Ann's table: cleared after the question, which names it and offers No first.
press Down Return
ask="$(wait_lines question 3)"
expect_eq "$(screens "$ask" kinds 1)" bright "the focused 'No'"
# "Clear Sphere: Traditional?" is seven characters (seven pixels each) wider than the title.
read -r left right <<<"$(screens "$ask" span 0 0 640)"
read -r title_left title_right <<<"$(screens "$traditional" span 0 0 640)"
extra=$(((right - left) - (title_right - title_left)))
[ "$extra" -ge 45 ] && [ "$extra" -le 53 ] ||
  e2e_fail "the question is $extra pixels wider than the title, not 'Clear ' and '?'"
press Down Return
cleared="$(wait_lines cleared_table "$empty_table")"
expect_eq "$(screens "$cleared" same-band "$traditional" 0)" yes "the same table, emptied"
expect_eq "$(screens "$cleared" same-rows 1 1 10)" yes "ten equal dashes after clearing"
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
