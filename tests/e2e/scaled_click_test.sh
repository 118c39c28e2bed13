# A mouse click on a scaled full screen: on a 1600x1000 desktop the picture is at 2x from 160,20.
# The game's menus are worked with the keyboard only; what a click does there is end the idle
# show, as a key does. A click on the picture's last pixel, bottom right, during the show brings
# the menu back at once (the show runs 12 s), exactly as it was, and Escape then quits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/scaled_display.sh"
e2e_init "$@" 1600x1000
E2E_SCREEN_SIZE=1600x1000
k=2 left=160 top=20
idle=8 # long enough that the show cannot come back before the menu is looked at
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
cp "$golden/hunt-thicktorus.replay" "$E2E_DIR/attract.replay"

morli_start MORLI_DEBUG_DISPLAY=1 "MORLI_TEST_ATTRACT_SECONDS=$idle"
morli_wait_window
expect_scaling_path
wait_picture_lines main "$k" 9
menu="$(read_back main "$k")" || e2e_fail "the main menu is no centred ${k}x picture"

# The show: the surface in green over most of the picture.
for i in $(seq 1 $((idle * 4))); do
  show="$(read_back show "$k")" && [ "$(screens "$show" count green)" -ge 500 ] && break
  [ "$i" = $((idle * 4)) ] && e2e_fail "no show after $idle s"
  sleep 0.5
done

xdotool mousemove $((left + k * 640 - 1)) $((top + k * 480 - 1))
sleep 0.2
xdotool mousedown 1
sleep 0.3 # the game looks at the button once a frame
xdotool mouseup 1
clicked=$SECONDS
for i in $(seq 1 20); do
  back="$(read_back back "$k")" && [ "$(differing "$menu" "$back")" = 0 ] && break
  [ "$i" = 20 ] && e2e_fail "the click did not bring the menu back as it was"
  sleep 0.25
done
e2e_log "the menu was back $((SECONDS - clicked)) s after the click"
[ $((SECONDS - clicked)) -lt 6 ] || e2e_fail "the menu came back only as the show ended"

press Escape
morli_wait_exit 10
expect_status 0
e2e_pass
