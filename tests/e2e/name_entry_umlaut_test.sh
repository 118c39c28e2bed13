# A name with an 8-bit character typed on the real keyboard after a new high score: "Jörg" is
# stored in "morli.cfg" as UTF-8 and shown in the table with its "ö".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
# An empty Traditional table of "Moebius twist" whose places are below any score, so that even a
# worm that caught nothing (score 0) enters it.
for p in 0 1 2 3 4 5 6 7 8 9; do
  printf 'name%d = Nobody\nscore%d = -1\nplaytime%d = 0\ntime%d = 0\n' $p $p $p $p
done | sed '1i [mtwist]' >"$cfg"

# A German keyboard, so that the "ö" key is there when the game starts (a key mapped in later
# reaches the library without its character).
setxkbmap de || e2e_fail "no German keyboard layout"
morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
crash_worm
# "High score!" and the focused "Enter name: " over the dimmed last frame and its score lines.
wait_count entry bright 100 1000000 0 440 >/dev/null
morli_type "Jörg"
press Return
table="$(wait_lines_at_least table 23)"
expect_file_contains "$cfg" "name0 = Jörg"
# The new first row shows four letters: "Jörg" is as wide as two thirds of "Nobody" below it in
# the same fixed-width font, where "Jrg" would be half of it.
expect_eq "$(screens "$table" kinds 1)" bright "the new entry highlighted in the first row"
read -r left right <<<"$(screens "$table" span 1 0 320)"
read -r nobody_left nobody_right <<<"$(screens "$table" span 3 0 320)"
name=$((right - left + 1)) nobody=$((nobody_right - nobody_left + 1))
[ $((6 * name - 4 * nobody)) -ge -12 ] && [ $((6 * name - 4 * nobody)) -le 12 ] ||
  e2e_fail "the name is $name pixels wide, 'Nobody' $nobody: not four letters"
e2e_pass
