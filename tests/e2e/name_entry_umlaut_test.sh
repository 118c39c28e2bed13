# A name with an 8-bit character typed on the real keyboard after a new high score: "Jörg" is
# stored in "morli.cfg" as UTF-8 and shown in the table with its "ö"; a euro sign typed on the
# way, which the fonts cannot draw, leaves no trace. At the next high score the name entry offers
# "Jörg", selected, and Enter stores it again; after quitting and starting again it still does.
# Every game is the recorded one, which scores 110 points.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
# No file: the recorded game's 110 points enter the empty table of "Sphere" every time.

# The name entry after a crash: "High score!", the focused "Enter name: " with what it holds.
name_entry() {
  wait_count "$1" bright 100 1000000 0 440 >/dev/null
  sleep 0.5
  screenshot "$1"
}

# A German keyboard, so that the "ö" key is there when the game starts (a key mapped in later
# reaches the library without its character).
setxkbmap de || e2e_fail "no German keyboard layout"
morli_start MORLI_TEST_STEERING="$CRASH_GAME"
morli_wait_window
wait_lines menu 9 >/dev/null
crash_recorded
first="$(name_entry first_entry)"
expect_eq "$(screens "$first" count dim 0 440)" 0 "nothing offered, nothing selected the first time"
# A euro sign (AltGr+E) in the middle: the fonts cannot draw it, so it is refused (the caret
# flashes), not taken as another character.
morli_type "Jö"
press ISO_Level3_Shift+e
morli_type "rg"
typed="$(wait_typed typed 5)" # "Jörg" and the caret
press Return
# The table: its title, the new entry's name and date lines, nine dashes, the hint, "Ok" and
# "Clear highscores", over the game's two status lines.
table_lines=17
table="$(wait_lines_at_least table "$table_lines")"
expect_file_contains "$cfg" "name0 = Jörg"
expect_file_contains "$cfg" "lastname = Jörg"
# The new first row shows four letters: "Jörg" is 4/19 as wide as the title "Sphere:
# Traditional" in the same fixed-width font, where "Jrg" would be 3/19.
expect_eq "$(screens "$table" kinds 1)" bright "the new entry highlighted in the first row"
read -r left right <<<"$(screens "$table" span 1 0 320)"
read -r title_left title_right <<<"$(screens "$table" span 0 0 640)"
name=$((right - left + 1)) title=$((title_right - title_left + 1))
[ $((19 * name - 4 * title)) -ge -40 ] && [ $((19 * name - 4 * title)) -le 40 ] ||
  e2e_fail "the name is $name pixels wide, the title $title: not four letters"
press Return

# The next high score (NAME, from the main menu): "Jörg" offered, selected (on the dim block), as
# typed before; Enter stores it at PLACE.
enter_again() {
  local shot
  crash_recorded
  shot="$(name_entry "$1")"
  read -r top bottom <<<"$(screens "$shot" band 1)"
  expect_ge "$(screens "$shot" count dim "$top" $((bottom + 1)))" 40 "$1: the name selected"
  expect_eq "$(screens "$shot" same-after-colon "$typed" 1 4)" yes "$1: 'Jörg' in the field"
  press Return
  wait_lines_at_least "$1_table" "$table_lines" >/dev/null
  expect_file_contains "$cfg" "name$2 = Jörg"
}
wait_lines_at_least menu 9 >/dev/null
enter_again second_entry 1
press Return
wait_lines_at_least menu_again 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$cfg" "lastname = Jörg"

# Started again: still "Jörg".
morli_start MORLI_TEST_STEERING="$CRASH_GAME"
morli_wait_window
wait_lines restarted 9 >/dev/null
enter_again third_entry 2
e2e_pass
