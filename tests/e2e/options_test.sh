# The options menu as a player uses it: change "Detail level:", "Look:" and a key binding, leave
# with "Done"; "morli.cfg" holds them and the next start shows them.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
screens() { python3 "$(dirname "$0")/program_screens.py" "$@"; }
expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
open_options() { morli_key Down Down Down Down Return; sleep 0.5; } # from "New game"

morli_start
morli_wait_window
open_options
defaults="$(screenshot options_defaults)"
# 17 lines and commands between five gaps, plus the gap before "Merge highscores".
expect_eq "$(screens "$defaults" bands)" 17 "lines of the options menu"
centre="$(screens "$defaults" centre)"
[ "$centre" -ge 300 ] && [ "$centre" -le 340 ] || e2e_fail "the options are not centred ($centre)"
expect_eq "$(screens "$defaults" kinds 0)" bright "the focused first line"
expect_eq "$(screens "$defaults" kinds 1)" text "the second line"

# "Detail level:" is the tenth line, "Look:" the eleventh: Medium -> High, Wireframe -> Dots.
morli_key Down Down Down Down Down Down Down Down Down Right Down Right
# Back up to "Turn left:" and bind it to A.
morli_key Up Up Up Up Up Up Up Up Up Up Return a
sleep 0.3
changed="$(screenshot options_changed)"
[ "$(differing "$defaults" "$changed")" -gt 0 ] || e2e_fail "the changes do not show"
morli_key Up Return # Up from the first line wraps to "Done"
sleep 0.5
cfg="$E2E_DIR/morli.cfg"
expect_file_contains "$cfg" "detaillevel = 3"
expect_file_contains "$cfg" "vismode = 1"
expect_file_contains "$cfg" "key_left = 1"
expect_file_contains "$cfg" "key_right = 83"
menu="$(screenshot back_in_menu)"
expect_eq "$(screens "$menu" bands)" 9 "the main menu after Done"
morli_key Escape
morli_wait_exit 10
expect_status 0

# The next start shows the stored values: the options look exactly as they did after the changes.
morli_start
morli_wait_window
open_options
reopened="$(screenshot options_reopened)"
expect_eq "$(differing "$changed" "$reopened")" 0 "pixels differing from the changed options"
morli_key Escape
sleep 0.5
morli_key Escape
morli_wait_exit 10
expect_status 0
expect_file_contains "$cfg" "detaillevel = 3"
expect_file_contains "$cfg" "key_left = 1"
e2e_pass
