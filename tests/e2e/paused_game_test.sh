# The paused game named above the main menu: a game of Hunt on "Random" names its surface at the
# top of the game screen for its first seconds; paused, the line above "Continue game" names it
# and stays as it is while the menu's choices change for the next game; "Continue game"
# resumes the paused game. The game is the recorded Hunt game on the Thick torus, which "Random"
# then chooses too: it is still running after 12 s of play on every run, where a worm left to go
# straight on a surface drawn by chance may run into its trail before the test is done.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
big=1000000
hunt_game="$(cd "$(dirname "$0")/../game/golden" && pwd)/hunt-thicktorus.replay"

morli_start MORLI_TEST_STEERING="$hunt_game"
morli_wait_window
menu="$(wait_lines menu 9)"
# No game paused: nothing between the maker's line and "Continue game", disabled.
expect_eq "$(screens "$menu" kinds 2)" dim "\"Continue game\" right under the maker's line"
read -r top bottom <<<"$(screens "$menu" band 2)"
continue_rows=("$top" $((bottom + 1)))

press Down Left Down Right # "Surface: " Random, "Game type: " Hunt
press Up Up Return         # "New game"
play="$(wait_count playing green 500 $big)"
expect_ge "$(screens "$play" count text 0 16)" 30 "the surface's name at the top of the game screen"
sleep 4 # its first seconds are over: the name is gone
wait_count named_no_more text 0 0 0 16 >/dev/null

paused="$(pause_with_escape "${continue_rows[@]}")"
read -r line_top line_bottom <<<"$(screens "$paused" band 2)"
[ "$line_bottom" -lt "$top" ] || e2e_fail "no line above \"Continue game\" in the paused menu"
expect_eq "$(screens "$paused" kinds 2)" text "the paused game's line"

# The choices for the next game change; the paused game's line does not.
press Down Down Right Down Right # "Surface: " Sphere, "Game type: " Blind
changed="$(wait_differing changed "$paused" 1 $big)"
sleep 0.5
changed="$(screenshot changed)"
expect_eq "$(screens "$changed" same-band "$paused" 2)" yes "the paused game's line after the change"
expect_eq "$(screens "$changed" same-band "$paused" 5)" no "the \"Surface: \" line after the change"

press Up Up Up Return # "Continue game"
expect_resumed "${continue_rows[@]}" >/dev/null
pause_and_quit "${continue_rows[@]}"
e2e_pass
