# The display's refresh rate as the game reads it from the X server (RandR) and names it with
# MORLI_DEBUG_DISPLAY=1: 60 Hz where the server knows none (Xvfb's own mode has no pixel
# clock), the monitor's rate once it has one (75 Hz here). The second run is in a window: the
# library's full screen may set a mode of the desktop's size itself, here Xvfb's own again.
source "$(dirname "$0")/lib.sh"
e2e_init "$@" 1920x1080

# expect_refresh TEXT: the game's display line holds TEXT.
expect_refresh() {
  local i
  morli_start MORLI_DEBUG_DISPLAY=1
  morli_wait_window
  for i in $(seq 1 20); do
    grep -qF "$1" "$E2E_DIR/stderr.txt" && break
    sleep 0.25
  done
  grep -qF "$1" "$E2E_DIR/stderr.txt" ||
    e2e_fail "no '$1' in the display line: $(grep 'display:' "$E2E_DIR/stderr.txt")"
  morli_key Escape
  morli_wait_exit 10
  expect_status 0
}

E2E_SCREEN_SIZE=1920x1080 expect_refresh "full screen 1920x1080, depth 32, the picture at 2x from 320,60; scaled by the X server (RENDER), sent through shared memory; refresh not known, 60 Hz taken"
"$(dirname "$MORLI_BIN")/set_refresh_rate" 75 >"$E2E_DIR/rate.txt" ||
  e2e_fail "Xvfb did not take a 75 Hz mode: $(cat "$E2E_DIR/rate.txt")"
printf '[game]\nwindowed = 1\n' >"$E2E_DIR/morli.cfg"
E2E_SCREEN_SIZE=1280x960 expect_refresh "window 1280x960, depth 32, the picture at 2x from 0,0; scaled by the X server (RENDER), sent through shared memory; refresh 75.00 Hz"
e2e_pass
