# The options menu as a player uses it: change "Detail level:", "Look:" and a key binding, leave
# with "Done"; "morli.cfg" holds them and the next start shows them.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
open_options() { # from the main menu, "Options" is four lines below "New game"
  wait_lines menu 9 >/dev/null
  press Down Down Down Down Return
}

morli_start
morli_wait_window
open_options
# The settings between their gaps, "Merge highscores" and "Done".
defaults="$(wait_lines options_defaults "$options_lines")"
centre="$(screens "$defaults" centre)"
[ "$centre" -ge 300 ] && [ "$centre" -le 340 ] || e2e_fail "the options are not centred ($centre)"
expect_eq "$(screens "$defaults" kinds 0)" bright "the focused first line"
expect_eq "$(screens "$defaults" kinds 1)" text "the second line"

# "Detail level:" is the eleventh line, "Look:" the twelfth: Medium -> High, Wireframe -> Dots.
press Down Down Down Down Down Down Down Down Down Down Right Down Right
# Back up to "Turn left:" and bind it to A; then Up wraps to "Done".
press Up Up Up Up Up Up Up Up Up Up Up Return a Up Return
cfg="$E2E_DIR/morli.cfg"
wait_file_line "$cfg" "detaillevel = 3"
expect_file_contains "$cfg" "vismode = 1"
expect_file_contains "$cfg" "key_left = 1"
expect_file_contains "$cfg" "key_right = 83"
wait_lines back_in_menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0

# The next start shows the stored values: the changed lines differ from the defaults, the
# others are as they were.
morli_start
morli_wait_window
open_options
reopened="$(wait_lines options_reopened "$options_lines")"
for line in 0 10 11; do
  expect_eq "$(screens "$reopened" same-band "$defaults" $line)" no "line $((line + 1)) changed"
done
for line in 2 3 9 12 15 18; do
  expect_eq "$(screens "$reopened" same-band "$defaults" $line)" yes "line $((line + 1)) kept"
done
press Escape
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$cfg" "detaillevel = 3"
expect_file_contains "$cfg" "key_left = 1"
e2e_pass
