# The window's close request at the name entry after a new high score, in a window and full
# screen: the game ends with 0 at once, and the name typed so far is in "morli.cfg".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@" 800x600
cfg="$E2E_DIR/morli.cfg"

# The recorded Sphere game (110 points) enters the empty table.
for mode in window full_screen; do
  if [ "$mode" = window ]; then
    printf '[game]\nwindowed = 1\n' >"$cfg"
  else
    printf '[game]\nwindowed = 0\n' >"$cfg"
    export E2E_SCREEN_SIZE=800x600
  fi
  morli_start MORLI_TEST_STEERING="$CRASH_GAME"
  morli_wait_window
  wait_lines "menu_$mode" 9 >/dev/null
  crash_recorded
  # "High score!" and the focused "Enter name: " over the dimmed last frame and its lines.
  wait_count "entry_$mode" bright 100 1000000 0 440 >/dev/null # not the "by YOU!" line
  morli_type "Zoe"
  wait_typed "typed_$mode" 4 >/dev/null # "Zoe" and the caret: then the close request
  "$E2E_PYTHON" "$(dirname "$0")/close_request.py" "$(morli_window_id)" ||
    e2e_fail "$mode: the close request was not sent"
  morli_wait_exit 15
  expect_status 0
  expect_file_contains "$cfg" "name0 = Zoe"
  expect_file_contains "$cfg" "name1 = Nobody"
done
e2e_pass
