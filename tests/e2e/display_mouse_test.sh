# The pointer over the scaled picture, on both paths (the X server scaling, and the game): the
# picture pixel the display edge reports under the pointer is the one shown under it, at the
# edges of its 3x3 block, in the corners and beyond the picture (clamped). On a 2560x1440
# desktop the picture is at 3x from 320,0, so the server's scaling by a third is checked pixel
# for pixel too.
# Runs alone: the pointer is moved over a big desktop, whose screenshots take the whole machine.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/scaled_display.sh"
e2e_init "$@" 2560x1440
probe="$(dirname "$MORLI_BIN")/display_probe"
[ -x "$probe" ] || e2e_fail "no display probe at $probe"
k=3 left=320 top=0
PROBE_PID=""
# Escape ends the probe as a player would end the game; a probe that stays is killed.
stop_probe() {
  local i
  [ -n "$PROBE_PID" ] || return 0
  xdotool key Escape
  for i in $(seq 1 50); do
    kill -0 "$PROBE_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$PROBE_PID" 2>/dev/null
  wait "$PROBE_PID" 2>/dev/null
  PROBE_PID=""
}
e2e_on_exit stop_probe

# marked PICTURE: "X Y" of the one bright pixel in the read-back picture, or "none".
marked() {
  "$E2E_PYTHON" - "$1" <<'EOF'
import os, sys
sys.path.insert(0, os.environ["E2E_HELPERS"])
from program_screens import load, kind
w, h, px = load(sys.argv[1])
lit = [(i % w, i // w) for i in range(w * h) if kind(*px[3 * i:3 * i + 3]) == "bright"]
print(*lit[0] if len(lit) == 1 else ("none",))
EOF
}
export E2E_HELPERS="$(cd "$(dirname "$0")" && pwd)"

# move_and_read SCREEN_X SCREEN_Y UNTIL: moves the pointer there and prints the picture's mark
# once UNTIL says it is the one awaited ("is X Y", or "not X Y": the probe has seen the move),
# or the last one after 5 s.
move_and_read() {
  local got="" pic i
  xdotool mousemove "$1" "$2"
  for i in $(seq 1 20); do
    if pic="$(read_back "pointer-$1-$2" "$k")"; then
      got="$(marked "$pic")"
      case "$3" in
        is\ *) [ "$got" = "${3#is }" ] && break ;;
        not\ *) [ "$got" != "${3#not }" ] && [ "$got" != none ] && break ;;
      esac
    fi
    sleep 0.25
  done
  echo "$got"
}

# expect_pointer SCREEN_X SCREEN_Y: the pointer there marks the picture pixel under it. From the
# middle of the screen each time, so that a picture shown before the probe saw the move never
# counts.
expect_pointer() {
  local x="$1" y="$2" px py got how="${MORLI_TEST_SCALING:-server} scaling"
  px=$(((x - left) / k)) py=$(((y - top) / k))
  ((x < left)) && px=0
  ((px > 639)) && px=639
  ((py > 479)) && py=479
  got="$(move_and_read 1280 720 "is 320 240")"
  [ "$got" = "320 240" ] || e2e_fail "$how: the pointer in the middle marks $got, not 320 240"
  got="$(move_and_read "$x" "$y" "not 320 240")"
  [ "$got" = "$px $py" ] || e2e_fail "$how: the pointer at $x,$y marks $got, not $px $py"
}

for scaling in "" game; do
  export MORLI_TEST_SCALING="$scaling"
  (cd "$E2E_DIR" && MORLI_DEBUG_DISPLAY=1 exec "$probe") >"$E2E_DIR/probe.txt" 2>&1 &
  PROBE_PID=$!
  expect_scaling_path "$E2E_DIR/probe.txt"
  # Each block's first and last screen pixel, the picture's corners, and beyond its sides.
  for point in 320,0 322,2 323,3 620,600 622,602 623,603 2237,1437 2239,1439 0,700 2559,5; do
    expect_pointer "${point%,*}" "${point#*,}"
  done
  stop_probe
done
e2e_pass
