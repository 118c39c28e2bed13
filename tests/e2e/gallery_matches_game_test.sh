# The picture tool draws the menus exactly as the running game shows them: the game's screens
# under Xvfb and the tool's pictures agree pixel for pixel.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

gallery="$(dirname "$MORLI_BIN")/gallery"
[ -x "$gallery" ] || e2e_fail "no picture tool at $gallery"
pictures="$E2E_DIR/pictures"
"$gallery" --data "$MORLI_DAT" "$pictures" >"$E2E_DIR/gallery.txt" 2>&1 \
  || e2e_fail "the picture tool failed: $(cat "$E2E_DIR/gallery.txt")"

# Counts the pixels where two pictures differ.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1; }

morli_start
morli_wait_window
main_shot="$(screenshot main)"
n="$(differing_pixels "$main_shot" "$pictures/main-menu.png")"
[ "$n" = 0 ] || e2e_fail "the main menu picture differs from the game's screen in $n pixels"

# The same way the tool goes: from "New game" two lines up, past "Quit", to "Options".
morli_key Up Up Return
sleep 1
options_shot="$(screenshot options)"
n="$(differing_pixels "$options_shot" "$pictures/options-menu.png")"
[ "$n" = 0 ] || e2e_fail "the options picture differs from the game's screen in $n pixels"

morli_key Escape
sleep 0.5
morli_key Escape
morli_wait_exit 10
expect_status 0
e2e_pass
