# A "morli.cfg" full of garbage, out-of-range values and an overlong name: the game starts
# normally, plays, shows the table and quits, and writes sane settings back.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
screens() { python3 "$(dirname "$0")/program_screens.py" "$@"; }
expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"; }
expect_ge() { [ "$1" -ge "$2" ] || e2e_fail "$3: got $1, expected at least $2"; }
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
menu="$(screenshot menu)"
expect_eq "$(screens "$menu" bands)" 9 "text lines of the main menu"

# Play on "Sphere": the look is out of the list, so only the stars show (clamped to "Silly").
morli_key Return
sleep 2
morli_running || e2e_fail "the game ended when a game started"
play="$(screenshot playing)"
expect_ge "$(screens "$play" count other)" 500 "star pixels"
morli_keydown Escape
sleep 0.3
morli_keyup Escape
sleep 1
# From "Continue game": "Highscores" is four lines down.
morli_key Down Down Down Down Return
sleep 1
morli_running || e2e_fail "the table screen ended the game"
table="$(screenshot table)"
expect_ge "$(screens "$table" bands)" 13 "lines of the table screen"
morli_key Return
sleep 0.3
morli_key Up Return # "Quit"
morli_wait_exit 10
expect_status 0
for line in "key_left = 82" "key_right = 83" "key_up = 0" "key_down = 85" "trackingangle = 1" \
            "stars = 4" "detaillevel = 0" "vismode = 3" "cameramode = 12"; do
  expect_file_contains "$cfg" "$line"
done
e2e_pass
