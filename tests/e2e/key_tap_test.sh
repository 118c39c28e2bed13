# Key taps shorter than a frame, at the default frame cap, count every time: a 20 ms tap of Left
# turns the worm and a 20 ms tap of Escape pauses the game, each in 10 of 10 tries; so does a
# 2 ms tap of Left, which the library's own key state mostly misses: the key layer keeps a key
# pressed and released between two frames until a frame has seen it.
#
# The turn is judged from the picture: with the camera "Tracking" from "Above", the camera sits
# straight above the worm with its heading up the screen, so a worm that goes straight on the
# sphere is one column of pixels below the centre. A turn swings the camera with the new heading
# and the older trail leans away from the head: to the left for a left turn. One frame's turn
# (2.8 rad/s for 1/120 s) leans a worm of start length (86 pixels) by 2 pixels at its tail.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
command -v xwd >/dev/null || e2e_fail "xwd is missing: run scripts/setup"
printf '[game]\ncameramode = 1\ntrackingangle = 3\n' >"$E2E_DIR/morli.cfg"

# A worm that leans less than this, in pixels, has not turned (a straight one leans 0).
least_lean=2

# tap KEY SECONDS: the key pressed and released after exactly that long: one client, so no
# program start lengthens the press, and without xdotool's own 12 ms pause after each key.
tap() { xdotool keydown --delay 0 "$1" sleep "$2" keyup --delay 0 "$1"; }

# snap NAME: the screen as $E2E_DIR/NAME.xwd, faster than screenshot: the kink a turn leaves in
# the worm runs down to its tail and is gone within half a second.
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

# left_taps NAME SECONDS: ten taps of Left, each from a straight worm; each must lean the worm
# left by at least least_lean pixels in one of three pictures taken right after the tap (the
# turned frame may not be on the screen yet in the first).
left_taps() {
  local i k shots leans lean
  for i in $(seq 1 10); do
    wait_straight "$1_before$i"
    tap Left "$2"
    shots=("$(snap "$1_after${i}a")" "$(snap "$1_after${i}b")" "$(snap "$1_after${i}c")")
    leans=""
    for k in "${shots[@]}"; do
      lean="$(screens "$k" worm | cut -d' ' -f2)"
      leans="$leans $lean"
      [ "$lean" -le "-$least_lean" ] && break
    done
    e2e_log "$1 $i: the worm leans$leans pixels"
    [ "$lean" -le "-$least_lean" ] || e2e_fail "$1 $i: the worm did not turn left (leans$leans pixels)"
  done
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
left_taps short_left 0.002
morli_keyup Down

for i in $(seq 1 10); do
  sleep 0.3
  tap Escape 0.02
  wait_lines_at_least "paused$i" 9 >/dev/null
  press Escape # the menu's Escape continues the game
  wait_playing "continued$i"
done
e2e_pass
