# The main menu left alone (the idle time shortened by MORLI_TEST_ATTRACT_SECONDS) shows a
# recorded game behind "Press any key": the one installed beside morli.dat while no table has
# one. A key brings the menu back exactly as it was (cursor and choices), and does nothing else;
# a show that plays to its end shows "End of replay" for 3 s and goes back to the menu too. With
# a game paused, no show starts.
# Runs alone: the idle delay is real time, and a paused game must not start a show within it.
# labels: timing
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
big=1000000
idle=4
golden="$(cd "$(dirname "$0")/../game/golden" && pwd)"
cp "$golden/hunt-thicktorus.replay" "$E2E_DIR/attract.replay" # as the build and install place it
press_line_rows=(425 445) # "Press any key", above the score lines
end_line_rows=(24 36)     # "End of replay", at the top

morli_start "MORLI_TEST_ATTRACT_SECONDS=$idle"
morli_wait_window
wait_lines menu 9 >/dev/null
# Choices away from the first ones, and the cursor left on "Game type: ".
press Down Left Down Right
menu="$(wait_lines menu_changed 9)"
sleep 0.5
menu="$(screenshot menu_changed)"

show="$(wait_count show green 500 $big)"
expect_ge "$(screens "$show" count bright "${press_line_rows[@]}")" 30 "the \"Press any key\" line"
wait_differing show_moving "$show" 1 $big >/dev/null
# Right would change "Game type: " if it reached the menu.
press Right
back="$(wait_lines back 9 "$idle")"
expect_eq "$(differing "$menu" "$back")" 0 "pixels that differ from the menu before the show"

# Left alone again: the show comes back, and plays to its end (12 s), where "End of replay" stays
# for 3 s over its last frame, then the menu as it was.
wait_count show_again green 500 $big >/dev/null
started=$SECONDS
ended=""
end_seen=""
for i in $(seq 1 80); do
  shot="$(screenshot after_end)"
  if [ "$(differing "$menu" "$shot")" = 0 ]; then ended=yes; break; fi
  if [ -z "$end_seen" ] && [ "$(screens "$shot" count bright "${end_line_rows[@]}")" -ge 30 ]; then
    end_seen=$SECONDS
  fi
  morli_running || e2e_fail "the game ended during the show"
  sleep 0.5
done
[ -n "$ended" ] || e2e_fail "the show did not go back to the menu as it was"
[ -n "$end_seen" ] || e2e_fail "no \"End of replay\" at the end of the show"
e2e_log "the show ended $((SECONDS - started)) s after it was seen, $((SECONDS - end_seen)) s after its end"
[ $((SECONDS - end_seen)) -ge 2 ] || e2e_fail "\"End of replay\" stayed $((SECONDS - end_seen)) s"

# A paused game: no show, however long the menu waits.
press Up Up Return # "New game"
wait_count playing green 500 $big >/dev/null
read -r top bottom <<<"$(screens "$menu" band 2)"
paused="$(pause_with_escape "$top" $((bottom + 1)))"
sleep $((idle * 2))
expect_eq "$(differing "$paused" "$(screenshot still_paused)")" 0 "pixels changed over the paused menu"
press Up Return # "Quit", round from "Continue game", and "Yes" to abandoning the game
wait_question abandon >/dev/null
press Down Return
morli_wait_exit 30
expect_status 0
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"
e2e_pass
