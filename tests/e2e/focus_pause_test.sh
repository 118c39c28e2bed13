# In a window, another window taking the keyboard focus pauses the game as Escape does: the
# dimmed game behind the main menu with "Continue game" focused; choosing it resumes the game.
# labels: quick tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@" 800x600
command -v xmessage >/dev/null || e2e_fail "xmessage is missing: run scripts/setup"
printf '[game]\nwindowed = 1\n' >"$E2E_DIR/morli.cfg"
big=1000000

morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
read -r top bottom <<<"$(screens "$menu" band 2)"
continue_rows=("$top" $((bottom + 1)))
press Return # "New game"
play="$(wait_count playing green 500 $big)"
expect_eq "$(screens "$play" count bright "${continue_rows[@]}")" 0 "menu highlight while playing"

# Another program's window, beside the game's, takes the focus.
xmessage -geometry +650+10 "another program" >/dev/null 2>&1 &
other=$!
e2e_on_exit 'kill "$other" 2>/dev/null'
other_id="$(wait_xmessage)"
xdotool windowfocus "$other_id"
paused="$(wait_count paused bright 10 $big "${continue_rows[@]}")"
expect_ge "$(screens "$paused" count green)" 200 "the dimmed game behind the menu"
kill "$other" 2>/dev/null

# Back to the game: "Continue game" resumes it, and it moves on.
xdotool windowfocus "$(morli_window_id)"
xdotool mousemove 320 240
sleep 0.5
press Return
expect_resumed "${continue_rows[@]}" >/dev/null

pause_and_quit "${continue_rows[@]}"
e2e_pass
