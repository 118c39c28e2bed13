# Options changed while a game is paused stay changed: "Detail level:", a key binding and "Run in
# a window" are in "morli.cfg" after quitting from the paused game, as they were when the options
# closed. (A second copy of the settings, read before the change, once wrote the old values back
# at exit.)
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"

morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
read -r top bottom <<<"$(screens "$menu" band 2)"
continue_rows=("$top" $((bottom + 1)))
press Return # "New game" on "Sphere"
wait_count playing green 500 1000000 >/dev/null
pause_with_escape "${continue_rows[@]}" >/dev/null

# From "Continue game", "Options" is five lines down. Every screen over the paused game also
# shows the game's two score lines at the bottom.
press Down Down Down Down Down Return
wait_lines options $((options_lines + 2)) >/dev/null
# "Detail level:" Medium -> High; six lines on, "Run in a window" No -> Yes; back up to
# "Turn left:" and bind it to A; Up wraps to "Done".
press Down Down Down Down Down Down Down Down Down Down Right
press Down Down Down Down Down Down Right
press Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Return a Up Return
# No restart notice: the game goes into its window at once, and the settings are saved.
wait_file_line "$cfg" "detaillevel = 3"
# Back on "Options", the line left; "Quit" just below, and "Yes" to abandoning the paused game.
read -r options_top options_bottom <<<"$(screens "$menu" band 7)"
wait_count paused_again bright 10 1000000 "$options_top" $((options_bottom + 1)) >/dev/null
press Down Return
wait_question abandon >/dev/null
press Down Return
morli_wait_exit 30
expect_status 0
for line in "detaillevel = 3" "key_left = 1" "windowed = 1" "key_right = 83" "vismode = 0"; do
  expect_file_contains "$cfg" "$line"
done
e2e_pass
