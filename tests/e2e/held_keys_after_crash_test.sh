# Steering keys held through a crash and on after the game ends (no high score) neither move the
# main menu's focus nor choose anything: "New game" is still focused and Enter starts a game.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
# A full Traditional table of "Moebius twist" that a crash cannot enter.
for p in 0 1 2 3 4 5 6 7 8 9; do
  printf 'name%d = Best\nscore%d = 1000000\nplaytime%d = 600\ntime%d = 1000000000\n' $p $p $p $p
done | sed '1i [mtwist]' >"$E2E_DIR/morli.cfg"

morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
read -r top bottom <<<"$(screens "$menu" band 3)" # "New game", focused when the program starts
expect_eq "$(screens "$menu" kinds 3)" bright "the focused 'New game' at the start"
crash_worm held
sleep 2
morli_keyup Left; morli_keyup Up; morli_keyup Down
# The main menu over the dimmed last frame, its highlight still on "New game" and nowhere else.
wait_count after bright 1 1000000 >/dev/null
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
