# Start-up under a display: a 640x480 screen titled "Morli vVERSION" in the game palette; Escape quits.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

morli_start
morli_wait_window
[ -n "$(morli_window_id)" ] || e2e_fail "no window titled '$MORLI_TITLE'"
xwininfo -root -tree | grep -q ' 640x480+0+0' || e2e_fail "the game screen is not 640x480 at the top left"

# Palette entry 0 is (0, 3, 0): the screen starts cleared to it, so most of it shows that colour.
shot="$(screenshot started)"
background="$(count_colour "$shot" 0 12 0 0 0 640 480)"
[ "$background" -gt $((640 * 480 / 2)) ] || e2e_fail "only $background background pixels"

morli_key Escape
morli_wait_exit 10
expect_status 0
e2e_pass
