# A game that misses the table ends with the game-over notice over its dimmed last frame: the
# score the game showed and the table's best. Steering keys held through the crash and on do not
# close it, nor does a key pressed meanwhile; once they are let go a key does, and the main menu
# is back with its focus still on "New game" (the held keys moved nothing): Enter starts a game.
# Runs alone: keys must do nothing within a given while.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
# A full Traditional table of "Sphere" that the recorded game's 110 points cannot enter.
for p in 0 1 2 3 4 5 6 7 8 9; do
  printf 'name%d = Best\nscore%d = 1000000\nplaytime%d = 600\ntime%d = 1000000000\n' $p $p $p $p
done | sed '1i [sphere]' >"$E2E_DIR/morli.cfg"

morli_start MORLI_TEST_STEERING="$CRASH_GAME"
morli_wait_window
menu="$(wait_lines menu 9)"
read -r top bottom <<<"$(screens "$menu" band 3)" # "New game", focused when the program starts
expect_eq "$(screens "$menu" kinds 3)" bright "the focused 'New game' at the start"
crash_recorded held
# "Game over: N points", the table's best, "Press a key"; below, the game's two status lines.
notice="$(wait_count notice bright 20 1000000 0 440)"
sleep 0.5
notice="$(screenshot notice)"
expect_eq "$(screens "$notice" bands)" 5 "the notice's three lines and the game's two"
expect_eq "$(screens "$notice" kinds 0)" bright "'Game over' first"
expect_eq "$(screens "$notice" notice-score)" yes "the notice's score is the game's"
# Enter while the keys are still held: not an answer.
press Return
sleep 1.5
held="$(screenshot held)"
expect_eq "$(screens "$held" same-band "$notice" 0)" yes "the notice is still there"
morli_keyup Left; morli_keyup Up; morli_keyup Down
sleep 1
expect_eq "$(screens "$(screenshot released)" same-band "$notice" 0)" yes \
  "letting go of the keys does not close it"
press space
# The main menu over the dimmed last frame, its highlight still on "New game" and nowhere else.
wait_lines_at_least after 9 >/dev/null
sleep 0.5
after="$(screenshot after)"
expect_eq "$(screens "$after" count bright "$top" $((bottom + 1)))" "$(screens "$menu" count bright)" \
  "bright pixels of 'New game' after the game"
expect_eq "$(screens "$after" count bright)" "$(screens "$menu" count bright)" "bright pixels anywhere"
# Enter: the menu goes and a new game moves; the program did not leave.
press Return
playing="$(wait_count new_game bright 0 0 "$top" $((bottom + 1)))"
expect_ge "$(screens "$playing" count green)" 500 "pixels of the surface in the new game"
wait_differing moving "$playing" 1 1000000 >/dev/null
morli_running || e2e_fail "Enter left the program"
e2e_pass
