# A window over the game's, taken away again, while the main menu rests: the uncovered part of
# the picture and of the black around it shows again at once, as before, on both paths (the X
# server scaling, which repaints it from its own copy, and the game scaling).
# Runs alone: the uncovered part must show again within a moment.
# labels: timing tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/scaled_display.sh"
e2e_init "$@" 1920x1080
E2E_SCREEN_SIZE=1920x1080
COVER_PID=""
uncover() {
  [ -n "$COVER_PID" ] || return 0
  kill "$COVER_PID" 2>/dev/null
  wait "$COVER_PID" 2>/dev/null
  COVER_PID=""
}
e2e_on_exit uncover

for scaling in "" game; do
  export MORLI_TEST_SCALING="$scaling"
  how="${scaling:-server} scaling"
  morli_start MORLI_DEBUG_DISPLAY=1
  morli_wait_window
  expect_scaling_path
  wait_picture_lines "menu-$how" 2 9
  sleep 0.5
  before="$(screenshot "before-${scaling:-server}")"
  # Over the black to the left of the picture and over the menu's lines.
  xmessage -geometry 900x500+100+300 "a window over the game" &
  COVER_PID=$!
  wait_differing "covered-${scaling:-server}" "$before" 10000 100000000 >/dev/null
  uncover
  wait_differing "uncovered-${scaling:-server}" "$before" 0 0 >/dev/null ||
    e2e_fail "$how: the uncovered screen is not as before"
  morli_key Escape
  morli_wait_exit 10
  expect_status 0
done
e2e_pass
