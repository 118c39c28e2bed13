# The scaled full screen on a big desktop, shared by the 1080p and 2160p tests:
#   scaled_display_test SIZE K   (after sourcing lib.sh and program_waits.sh; ends the test)
# The picture is centred at K times its size, every K x K block one colour, and the 640x480
# picture read back from it equals the picture tool's picture of that screen. The file selector
# appears scaled and whole; "Cancel" leads back to the options, on "Merge highscores".

# expect_scaling_path [STDERR]: the display's MORLI_DEBUG_DISPLAY=1 line (in the program's
# standard error, $E2E_DIR/stderr.txt unless given) names the path that MORLI_TEST_SCALING asks
# for: the X server's through shared memory where it asks for none.
expect_scaling_path() {
  local file="${1:-$E2E_DIR/stderr.txt}" want i
  case "${MORLI_TEST_SCALING:-}" in
    game) want="scaled by the game" ;;
    connection) want="scaled by the X server (RENDER), sent through the X connection" ;;
    *) want="scaled by the X server (RENDER), sent through shared memory" ;;
  esac
  for i in $(seq 1 20); do
    grep -qF "$want" "$file" && return 0
    sleep 0.25
  done
  e2e_fail "the display is not $want: $(grep 'display:' "$file" || echo 'no display line')"
}

# read_back NAME K: screenshot, checked and read back; prints the 640x480 picture's path. False
# (the reason on stderr) when the screen holds no centred Kx picture, as while one is being
# shown: a screenshot can catch a present half way.
read_back() {
  local shot out="$E2E_DIR/$1-picture.png"
  shot="$(screenshot "$1")"
  "$E2E_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/scaled_picture.py" "$shot" "$2" "$out" >/dev/null ||
    return 1
  echo "$out"
}

# wait_picture_lines NAME K N: waits until the read-back picture shows N lines of menu text.
wait_picture_lines() {
  local i got n=""
  for i in $(seq 1 20); do
    got="$(read_back "$1" "$2")"
    n="$(screens "$got" bands)"
    [ "$n" = "$3" ] && return 0
    sleep 0.5
  done
  e2e_fail "the $1 picture read back at $2x shows $n lines, not $3"
}

# expect_picture NAME K PICTURE: waits until the read-back picture equals PICTURE.
expect_picture() {
  local why="the screen is no centred ${2}x picture" n i got
  for i in $(seq 1 20); do
    if got="$(read_back "$1" "$2")"; then
      n="$(differing "$got" "$3")"
      [ "$n" = 0 ] && return 0
      why="the picture read back at $2x differs from the tool's picture in $n pixels"
    fi
    sleep 0.5
  done
  e2e_fail "$1: $why"
}

scaled_display_test() {
  local size="$1" k="$2" w h pictures got x y
  w="${size%x*}"
  h="${size#*x}"
  E2E_SCREEN_SIZE="$size"
  pictures="$E2E_DIR/pictures"
  "$(dirname "$MORLI_BIN")/gallery" --data "$MORLI_DAT" "$pictures" >"$E2E_DIR/gallery.txt" 2>&1 ||
    e2e_fail "the picture tool failed: $(cat "$E2E_DIR/gallery.txt")"

  morli_start MORLI_DEBUG_DISPLAY=1
  morli_wait_window
  expect_scaling_path
  expect_picture main "$k" "$pictures/main-menu.png"

  press Up Up Return # "Options", as the picture tool goes
  expect_picture options "$k" "$pictures/options-menu.png"

  press Up Up Return # "Merge highscores": the file selector
  for i in $(seq 1 20); do
    got="$(read_back selector "$k")" && [ "$(differing "$got" "$pictures/options-menu.png")" -gt 5000 ] &&
      break
    [ "$i" = 20 ] && e2e_fail "the file selector did not appear"
    sleep 0.5
  done
  sleep 0.5
  # Whole and scaled once it is drawn.
  for i in $(seq 1 20); do
    read_back selector "$k" >/dev/null && break
    [ "$i" = 20 ] && e2e_fail "the file selector is no centred ${k}x picture"
    sleep 0.5
  done

  press Up Return # "Cancel", above the path line: the options again, on "Merge highscores"
  wait_picture_lines after_cancel "$k" "$options_lines"
  press Down Down # "Done", then round to the first line, as the options open
  expect_picture first_line "$k" "$pictures/options-menu.png"
  press Escape
  wait_picture_lines back_in_menu "$k" 9
  press Down Down # back on "Options": "Quit", then round to "New game"
  expect_picture back_in_menu "$k" "$pictures/main-menu.png"

  press Escape
  morli_wait_exit 10
  expect_status 0
  e2e_pass
}
