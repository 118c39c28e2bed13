# A missing or truncated morli.dat is a fatal error: the crash screen names the file, a key ends
# the game with exit code 666, and nothing crashes. Standard error says where the file was looked
# for and what was wrong with it.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# True when the pixel is clearly red (the crash frame), whatever palette entry makecol picked.
is_red() {
  read -r r g b <<<"$(pixel_at "$1" "$2" "$3")"
  [ "$r" -gt 150 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ]
}

run_case() {
  local name="$1"
  morli_start
  morli_wait_window
  # A message box would also be a fatal error shown to the player; close it if one comes.
  if [ -n "$(e2e_xmessage_ids)" ]; then
    close_xmessage
  else
    # The frame blinks, about 1 s red and 1 s black: watch it turn from red to black once.
    local shot="" i seen_red="" seen_black=""
    for i in $(seq 1 60); do
      shot="$(screenshot "$name-$i")"
      if is_red "$shot" 1 1; then
        [ -n "$seen_red" ] || seen_red="$shot"
      elif [ -n "$seen_red" ]; then
        expect_pixel "$shot" 1 1 0 0 0 4
        seen_black=1
        break
      fi
      sleep 0.1
    done
    [ -n "$seen_red" ] || e2e_fail "$name: the crash frame never showed red"
    [ -n "$seen_black" ] || e2e_fail "$name: the crash frame did not blink"
    shot="$seen_red"
    is_red "$shot" 638 46 || e2e_fail "$name: no red frame at the bottom right of the bar"
    expect_pixel "$shot" 320 4 0 0 0 4
    # The red text lines sit in the bar inside the frame.
    local red text
    red="$(pixel_at "$shot" 1 1)"
    text="$(count_colour "$shot" $red 4 4 632 40)"
    [ "$text" -gt 100 ] || e2e_fail "$name: only $text red text pixels in the bar"
    morli_running || e2e_fail "$name: the crash screen did not wait for a key"
    morli_key space
  fi
  morli_wait_exit 10
  expect_status 666
}

rm "$E2E_DIR/morli.dat"
run_case missing
expect_file_contains "$E2E_DIR/stderr.txt" \
  "morli: cannot load the data file $(readlink -f "$E2E_DIR")/morli.dat: not found"

head -c 1000 "$MORLI_DAT" >"$E2E_DIR/morli.dat"
run_case truncated
expect_file_contains "$E2E_DIR/stderr.txt" \
  "morli: cannot load the data file $(readlink -f "$E2E_DIR")/morli.dat: damaged"

e2e_pass
