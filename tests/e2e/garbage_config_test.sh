# A "morli.cfg" full of garbage, out-of-range values and an overlong name: the game starts
# normally, plays, shows the table and quits, and writes sane settings back.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
long_name="$(head -c 5000 /dev/zero | tr '\0' 'X')"
{
  printf '[game]\nkey_left = 999\nkey_right = -5\nkey_up = banana\nkey_down = 2147483648\n'
  printf 'trackingangle = 77\nstars = 9000\ndetaillevel = -4\nvismode = 3\ncameramode = 12\n'
  printf 'starspeed = 100000\nsmoothing = zz\njoystick = -1\nwindowed = 0x\n'
  printf '= 7\n[[[]]\nno equals sign here\n\001\002\377\376\n'
  printf '[sphere]\nname0 = %s\nscore0 = 99999999999\nplaytime0 = -5\ntime0 = 99999999999\n' \
    "$long_name"
  printf 'name1 =\nscore1 = -7\n[sphere1\nscore2 = x\n'
} >"$cfg"

morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
read -r top bottom <<<"$(screens "$menu" band 2)"

# Play on "Sphere": the look is out of the list, so only the stars show (clamped to "Silly").
press Return
wait_count playing other 500 1000000 >/dev/null
morli_keydown Escape
sleep 0.3
morli_keyup Escape
wait_count paused bright 10 1000000 "$top" $((bottom + 1)) >/dev/null
# From "Continue game": "Highscores" is four lines down. The long name is cut to fit: the whole
# table shows (the title, two lines for each of the two places with a score, eight dashes, the
# hint, "Ok" and "Clear highscores"), over the game's own lines at the bottom.
press Down Down Down Down Return
wait_lines_at_least table 16 >/dev/null
press Return
# Back on "Highscores", the line left; "Quit" two lines down, and "Yes" to abandoning the game.
read -r scores_top scores_bottom <<<"$(screens "$menu" band 6)"
wait_count paused_again bright 10 1000000 "$scores_top" $((scores_bottom + 1)) >/dev/null
press Down Down Return
wait_question abandon >/dev/null
press Down Return
morli_wait_exit 30
expect_status 0
for line in "key_left = 82" "key_right = 83" "key_up = 0" "key_down = 85" "trackingangle = 1" \
            "stars = 4" "detaillevel = 0" "vismode = 3" "cameramode = 12"; do
  expect_file_contains "$cfg" "$line"
done
e2e_pass
