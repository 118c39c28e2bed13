# The display's refresh rate as the game reads it from the X server (RandR) and names it with
# MORLI_DEBUG_DISPLAY=1: 60 Hz where the server knows none (Xvfb's own mode has no pixel
# clock), the monitor's rate once it has one (75 Hz here).
source "$(dirname "$0")/lib.sh"
e2e_init "$@" 1920x1080
E2E_SCREEN_SIZE=1920x1080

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

expect_refresh "refresh not known, 60 Hz taken"
"$(dirname "$MORLI_BIN")/set_refresh_rate" 75 >"$E2E_DIR/rate.txt" ||
  e2e_fail "Xvfb did not take a 75 Hz mode: $(cat "$E2E_DIR/rate.txt")"
expect_refresh "refresh 75.00 Hz"
e2e_pass
