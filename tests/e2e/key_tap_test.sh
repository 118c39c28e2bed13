# A 20 ms tap of Escape at the default frame cap pauses the game, in 10 of 10 tries: the key
# layer keeps a key pressed and released between two frames until a frame has seen it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"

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
for i in $(seq 1 10); do
  sleep 0.3
  xdotool keydown Escape
  sleep 0.02
  xdotool keyup Escape
  wait_lines_at_least "paused$i" 9 >/dev/null
  press Escape # the menu's Escape continues the game
  wait_playing "continued$i"
done
e2e_pass
