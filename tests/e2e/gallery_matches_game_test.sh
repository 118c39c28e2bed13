# The picture tool draws the menus exactly as the running game shows them: the game's screens
# under Xvfb and the tool's pictures agree pixel for pixel.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

gallery="$(dirname "$MORLI_BIN")/gallery"
[ -x "$gallery" ] || e2e_fail "no picture tool at $gallery"
pictures="$E2E_DIR/pictures"
"$gallery" --data "$MORLI_DAT" "$pictures" >"$E2E_DIR/gallery.txt" 2>&1 \
  || e2e_fail "the picture tool failed: $(cat "$E2E_DIR/gallery.txt")"

# Waits until the game's screen equals the picture; on a busy machine the game may need a while
# to draw. Fails with the number of differing pixels seen last.
expect_screen_equals() { # NAME PICTURE
  local n="" i shot
  for i in $(seq 1 20); do
    shot="$(screenshot "$1")"
    n="$(compare -metric AE "$shot" "$2" null: 2>&1)"
    [ "$n" = 0 ] && return 0
    sleep 0.5
  done
  e2e_fail "the $1 picture differs from the game's screen in $n pixels"
}

morli_start
morli_wait_window
expect_screen_equals main "$pictures/main-menu.png"

# The same way the tool goes: from "New game" two lines up, past "Quit", to "Options".
for k in Up Up Return; do
  morli_key "$k"
  sleep 0.4
done
expect_screen_equals options "$pictures/options-menu.png"

morli_key Escape
sleep 0.5
morli_key Escape
morli_wait_exit 10
expect_status 0
e2e_pass
