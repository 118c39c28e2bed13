# A name with an 8-bit character typed on the real keyboard after a new high score: "Jörg" is
# stored in "morli.cfg" as UTF-8 and shown in the table with its "ö"; a euro sign typed on the
# way, which the fonts cannot draw, leaves no trace. At the next high score the
# name entry offers "Jörg", selected, and Enter stores it again; after quitting and starting
# again it still does.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
# An empty Traditional table of "Moebius twist" whose places are below any score, so that even a
# worm that caught nothing (score 0) enters it.
for p in 0 1 2 3 4 5 6 7 8 9; do
  printf 'name%d = Nobody\nscore%d = -1\nplaytime%d = 0\ntime%d = 0\n' $p $p $p $p
done | sed '1i [mtwist]' >"$cfg"

# The name entry after a crash: "High score!", the focused "Enter name: " with what it holds.
name_entry() {
  wait_count "$1" bright 100 1000000 0 440 >/dev/null
  sleep 0.5
  screenshot "$1"
}

# A German keyboard, so that the "ö" key is there when the game starts (a key mapped in later
# reaches the library without its character).
setxkbmap de || e2e_fail "no German keyboard layout"
morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
press Down Left Left Left Up # "Surface: Möbius twist", back on "New game"
twist_menu="$(screenshot twist_menu)"
crash_worm again
first="$(name_entry first_entry)"
expect_eq "$(screens "$first" count dim 0 440)" 0 "nothing offered, nothing selected the first time"
# A euro sign (AltGr+E) in the middle: the fonts cannot draw it, so it is refused (the caret
# flashes), not taken as another character.
morli_type "Jö"
press ISO_Level3_Shift+e
morli_type "rg"
typed="$(screenshot typed)"
press Return
table="$(wait_lines_at_least table 23)"
expect_file_contains "$cfg" "name0 = Jörg"
expect_file_contains "$cfg" "lastname = Jörg"
# The new first row shows four letters: "Jörg" is as wide as two thirds of "Nobody" below it in
# the same fixed-width font, where "Jrg" would be half of it.
expect_eq "$(screens "$table" kinds 1)" bright "the new entry highlighted in the first row"
read -r left right <<<"$(screens "$table" span 1 0 320)"
read -r nobody_left nobody_right <<<"$(screens "$table" span 3 0 320)"
name=$((right - left + 1)) nobody=$((nobody_right - nobody_left + 1))
[ $((6 * name - 4 * nobody)) -ge -12 ] && [ $((6 * name - 4 * nobody)) -le 12 ] ||
  e2e_fail "the name is $name pixels wide, 'Nobody' $nobody: not four letters"
press Return

# The next high score: "Jörg" offered, selected (on the dim block), as typed before.
expect_offered() {
  local shot
  shot="$(name_entry "$1")"
  read -r top bottom <<<"$(screens "$shot" band 1)"
  expect_ge "$(screens "$shot" count dim "$top" $((bottom + 1)))" 40 "$1: the name selected"
  expect_eq "$(screens "$shot" same-after-colon "$typed" 1 4)" yes "$1: 'Jörg' in the field"
}
wait_lines_at_least menu 9 >/dev/null
crash_worm again
expect_offered second_entry
press Return
wait_lines_at_least second_table 23 >/dev/null
expect_file_contains "$cfg" "name1 = Jörg"
press Return
wait_lines_at_least menu_again 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$cfg" "lastname = Jörg"

# Started again: still "Jörg". The main menu may remember the surface last chosen, or not.
morli_start
morli_wait_window
restarted="$(wait_lines restarted 9)"
if [ "$(screens "$restarted" same-band "$twist_menu" 4)" = yes ]; then # "Surface: "
  crash_worm again
else
  crash_worm
fi
expect_offered third_entry
press Return
wait_lines_at_least third_table 23 >/dev/null
expect_file_contains "$cfg" "name2 = Jörg"
e2e_pass
