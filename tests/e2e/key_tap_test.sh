# Key taps shorter than a frame, at the default frame cap, count every time: a 20 ms tap of Left
# turns the worm and a 20 ms tap of Escape pauses the game, in 10 of 10 tries; so does a 2 ms
# tap of Left, which the library's own key state mostly misses: the key layer keeps a key
# pressed and released between two frames until a frame has seen it. Each tap is exactly as
# long as asked: xdotool presses and releases in one client, without its 12 ms pause per key.
#
# The turn is judged from the picture: with the camera "Tracking" from "Above", the camera sits
# straight above the worm with its heading up the screen, so a worm that goes straight on the
# sphere is one column of pixels below the centre. A turn swings the camera with the new heading
# and the older trail leans away from the head: to the left for a left turn. One frame's turn
# (2.8 rad/s for 1/120 s) leans a worm of start length (86 pixels) by 2 pixels at its tail. The
# kink runs down the worm and leaves it within half a second, so each tap is followed at once by
# the Escape tap, and the paused game keeps the picture for as long as reading it takes.
# Runs alone: taps of 2 and 20 ms must each land between two frames.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
command -v xwd >/dev/null || e2e_fail "xwd is missing: run scripts/setup"
printf '[game]\ncameramode = 1\ntrackingangle = 3\n' >"$E2E_DIR/morli.cfg"

# A worm that leans less than this, in pixels, has not turned (a straight one leans 0).
least_lean=2

# snap NAME: the screen as $E2E_DIR/NAME.xwd, taken in a third of screenshot's time.
snap() { xwd -root -silent -out "$E2E_DIR/$1.xwd" || e2e_fail "xwd failed"; echo "$E2E_DIR/$1.xwd"; }

# wait_straight NAME: until the worm shows whole (40 pixels or more) and straight, 10 s at most.
wait_straight() {
  local i n lean width
  for i in $(seq 1 20); do
    read -r n lean width <<<"$(screens "$(snap "$1")" worm)"
    [ "$n" -ge 40 ] && [ "$width" -eq 0 ] && return 0
    morli_running || e2e_fail "the game ended while waiting for a straight worm"
    sleep 0.3
  done
  e2e_fail "$1: no straight worm within 10 s (last: $n pixels, $width columns wide)"
}

# wait_still NAME: until two pictures a moment apart are the same (the game paused), 10 s at most.
wait_still() {
  local i last shot
  last="$(snap "$1_0")"
  for i in $(seq 1 40); do
    sleep 0.2
    shot="$(snap "$1_$i")"
    [ "$(differing "$last" "$shot")" = 0 ] && return 0
    last="$shot"
  done
  e2e_fail "$1: the game did not pause"
}

# left_taps NAME SECONDS [HELD]: ten times, from a straight worm, Left tapped for SECONDS and
# 30 ms later Escape tapped for 20 ms, in one client. Escape must pause the game: the main menu
# shows, over the dimmed last frame, which keeps the worm as it was, so the picture can be read
# at leisure however slow the machine. The worm must lean left by least_lean pixels or more.
# With HELD, that key is held throughout; the menu opens only once it is released, after the
# game has paused.
left_taps() {
  local i paused lean
  for i in $(seq 1 10); do
    wait_straight "$1_before$i"
    xdotool keydown --delay 0 Left sleep "$2" keyup --delay 0 Left sleep 0.03 \
      keydown --delay 0 Escape sleep 0.02 keyup --delay 0 Escape
    if [ -n "${3:-}" ]; then
      wait_still "$1_still$i"
      morli_keyup "$3"
    fi
    paused="$(wait_lines_at_least "$1_paused$i" 9)"
    lean="$(screens "$paused" worm | cut -d' ' -f2)"
    e2e_log "$1 $i: the game paused with the worm leaning $lean pixels"
    [ "$lean" -le "-$least_lean" ] || e2e_fail "$1 $i: the worm did not turn left (leans $lean pixels)"
    press Escape # the menu's Escape continues the game
    wait_playing "$1_continued$i"
    [ -n "${3:-}" ] && morli_keydown "$3"
  done
  return 0
}

# wait_playing NAME: until the screen shows the game (no more than the score lines), 30 s at most.
wait_playing() {
  local i shot
  for i in $(seq 1 60); do
    shot="$(screenshot "$1")"
    [ "$(screens "$shot" bands)" -le 4 ] && return 0
    morli_running || e2e_fail "the game ended while waiting for play"
    sleep 0.5
  done
  e2e_fail "$1: the game did not start or continue"
}

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
press Return # "New game" on the sphere
wait_playing playing

left_taps left 0.02
# Fast turn held doubles each frame's turn, so a tap seen by one frame leans the worm by 4
# pixels; held alone it does not turn the worm.
morli_keydown Down
left_taps short_left 0.002 Down
morli_keyup Down
e2e_pass
