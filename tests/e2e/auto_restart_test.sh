# Auto restart's notice after a game that earns no place ("Next game in a moment"): Escape goes
# to the main menu, with no game in progress and none started; Enter starts the next game at
# once, sooner than the notice's own two seconds.
# labels: timing
# Runs alone: it judges that Enter starts the next game well inside two seconds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
crash_note="$E2E_DIR/crash_note"

# A full Sphere table of 500 points: the recorded game's 110 earn no place.
{
  printf '[game]\nwindowed = 1\nautorestart = 1\n\n[sphere]\n'
  for i in $(seq 0 9); do
    printf 'name%d = Ann\nscore%d = 500\nplaytime%d = 60\ntime%d = 1000000000\n' "$i" "$i" "$i" "$i"
  done
} >"$cfg"

# wait_play: until the notice is gone and a game shows (the dimmed frame under the notice has
# green too), looking every 0.05 s.
wait_play() {
  local shot i
  for i in $(seq 1 600); do
    shot="$(screenshot play)"
    [ "$(screens "$shot" count bright 0 440)" -lt 20 ] && [ "$(screens "$shot" count green)" -ge 500 ] &&
      return 0
    morli_running || e2e_fail "the game ended while waiting for play"
    sleep 0.05
  done
  e2e_fail "no game within 30 s"
}

crashes() { cat "$crash_note" 2>/dev/null | grep -cx crashed || true; }

# wait_notice: until the notice's bright lines show above the status lines (play shows none
# there), looking every 0.1 s: it stays two seconds.
wait_notice() {
  local shot i
  for i in $(seq 1 300); do
    shot="$(screenshot notice)"
    [ "$(screens "$shot" count bright 0 440)" -ge 20 ] && return 0
    morli_running || e2e_fail "the game ended while waiting for the notice"
    sleep 0.1
  done
  e2e_fail "no notice within 30 s"
}

morli_start MORLI_TEST_STEERING="$CRASH_GAME" MORLI_TEST_CRASH_NOTE="$crash_note"
morli_wait_window
wait_lines menu 9 >/dev/null
press Return
wait_notice
press Escape
menu="$(wait_lines menu_after 9)" # no "Continue game" and no paused game's lines
sleep 3                           # longer than the notice would have waited
expect_eq "$(differing "$menu" "$(screenshot still_menu)")" 0 "the menu after Escape, still"
expect_eq "$(crashes)" 1 "games played"
e2e_log "Escape at the notice: the main menu, no next game"

# "New game" again; this time Enter at the notice.
press Return
wait_notice
started=${EPOCHREALTIME/[.,]/}
press Return
wait_play
ms=$(((${EPOCHREALTIME/[.,]/} - started) / 1000))
[ "$ms" -le 1500 ] || e2e_fail "the next game showed $ms ms after Enter"
e2e_log "Enter at the notice: the next game showed after $ms ms"
# It plays the recorded steering again and ends at its notice.
wait_notice
expect_eq "$(crashes)" 3 "games played"
press Escape
wait_lines menu_end 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
e2e_pass
