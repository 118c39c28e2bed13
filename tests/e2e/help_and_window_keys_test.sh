# F1 and F11 with real keys on a 1280x1024 desktop (the game's window 640x480, full screen twice
# as large). F1 in the main menu shows the help, any key goes back to the menu; F1 in play pauses
# the game and shows the help, and the key that closes it leaves the main menu with the paused
# game. F11 switches between window and full screen from the menu, in play (pausing the game
# first) and while watching (which goes on), and "morli.cfg" keeps the choice at once. Thirty
# switches keep the game's memory as it was (each display's bitmaps let go of).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@" 1280x1024
cfg="$E2E_DIR/morli.cfg"

# The size of the game's display: its window's, or the desktop's when a window of that size is
# shown (full screen).
window_size() {
  local w
  for w in $(xwininfo -root -children | awk '/ 1280x1024\+0\+0 / { print $1 }'); do
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' && { echo 1280x1024; return; }
  done
  xwininfo -id "$(morli_window_id)" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# wait_size SIZE WINDOWED: the display switched to SIZE, and "morli.cfg" says so.
wait_size() {
  local i
  for i in $(seq 1 100); do
    if [ "$(window_size)" = "$1" ] && grep -qxF "windowed = $2" "$cfg"; then
      # Without a window manager keyboard focus follows the pointer: into the new window.
      xdotool mousemove 330 250 mousemove 320 240
      sleep 0.3
      return 0
    fi
    morli_running || e2e_fail "the game ended while switching to $1"
    sleep 0.1
  done
  e2e_fail "not switched to $1 (windowed = $2) within 10 s: $(window_size), $(grep windowed "$cfg")"
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$MORLI_PID/status"; }

printf '[game]\nwindowed = 1\n' >"$cfg"
morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
expect_eq "$(window_size)" 640x480 "the window at the start"

# 1. F1 in the menu: the help (its title, headings and keys, four notes, "Press a key": 18
# lines, the two columns side by side).
press F1
help="$(wait_lines_at_least help 18)"
press space
back="$(wait_lines menu_after_help 9)"
expect_eq "$(differing "$menu" "$back")" 0 "the menu as it was after the help"

# 2. F11 in the menu: full screen, then a window again; the menu shows on each.
press F11
wait_size 1280x1024 0
wait_lines menu_full 9 >/dev/null
help_full="$E2E_DIR/help_full.png"
press F1
cp "$(wait_lines_at_least help_full_screen 18)" "$help_full"
press space
wait_lines menu_full_after_help 9 >/dev/null
press F11
wait_size 640x480 1
wait_lines menu_window 9 >/dev/null

# 3. F1 in play: paused, the help over the dimmed game; its key leaves the main menu with the
# paused game ("Continue game" focused, the game's status lines below).
press Return
wait_count playing green 500 1000000 >/dev/null
press F1
wait_lines_at_least help_in_play 18 >/dev/null
press space
paused="$(wait_lines_at_least paused_menu 11)"
expect_ge "$(screens "$paused" count green)" 200 "the dimmed game behind the menu"
# 4. "Continue game", then F11 in play: paused, switched, the paused game's menu full screen.
press Return
wait_count playing_again green 500 1000000 >/dev/null
press F11
wait_size 1280x1024 0
wait_lines_at_least paused_full_screen 11 >/dev/null
# The game ends as a signal ends it, its paused game kept.
kill -s TERM "$MORLI_PID"
morli_wait_exit 15
expect_status 0
[ -f "$E2E_DIR/replays/last.replay" ] || e2e_fail "the paused game is not kept"
expect_file_contains "$cfg" "windowed = 0"

# 5. Thirty switches in the menu: the memory the game holds stays as it was. Each display's
# bitmaps (a picture of the desktop's size among them, 1.3 MB at 8 bits) are let go of as it
# closes; kept, fifteen full screens would add 20 MB.
printf '[game]\nwindowed = 1\n' >"$cfg"
morli_start
morli_wait_window
wait_lines menu_again 9 >/dev/null
press F11
wait_size 1280x1024 0
press F11
wait_size 640x480 1
before="$(rss_kb)"
for i in $(seq 1 15); do
  press F11
  wait_size 1280x1024 0
  press F11
  wait_size 640x480 1
done
wait_lines menu_after_switches 9 >/dev/null
after="$(rss_kb)"
e2e_log "memory: $before kB after two switches, $after kB after thirty more"
[ "$after" -le $((before + 8192)) ] || e2e_fail "thirty switches took $((after - before)) kB more"
press Escape
morli_wait_exit 15
expect_status 0

# 6. F11 while watching: the display switches and the recording plays on.
(cd "$E2E_DIR" && exec "$MORLI_BIN" --play-replay "$CRASH_GAME" >"$E2E_DIR/stdout.txt" \
  2>"$E2E_DIR/stderr.txt") &
MORLI_PID=$!
morli_wait_window
wait_count watching green 500 1000000 >/dev/null
press F11
wait_size 1280x1024 0
first="$(screenshot watching_full)"
sleep 0.5
expect_ge "$(differing "$first" "$(screenshot watching_on)")" 100 "the game watched after F11, moving"
press Escape
morli_wait_exit 15
expect_status 0
e2e_pass
