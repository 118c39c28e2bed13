# The main menu keeps its choices from run to run: "Möbius twist" and "Blind" chosen and the game
# quit, the next start shows them (and "morli.cfg" holds them). Back from the options or the
# high scores, the cursor is on the line the player left.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"

morli_start
morli_wait_window
first="$(wait_lines first 9)"
press Down Left Left Left # "Surface: " Random, Klein bottle, Möbius twist
press Down Left           # "Game type: " Blind
press Down Down Return    # "Options"
wait_lines options "$options_lines" >/dev/null
press Escape
back="$(wait_lines back_from_options 9)"
expect_eq "$(screens "$back" kinds 7)" bright "\"Options\" focused after the options"
press Up Return           # "Highscores" of Möbius twist, Blind
wait_lines table 14 >/dev/null # an empty table: title, ten dashes, hint, two buttons
press Escape
back="$(wait_lines back_from_table 9)"
expect_eq "$(screens "$back" kinds 6)" bright "\"Highscores\" focused after the table"
press Up Up Up            # up to "New game", focused as at a start
chosen="$(wait_count chosen bright 10 1000000 $(screens "$first" band 3))"
expect_eq "$(screens "$chosen" same-band "$first" 3)" yes "\"New game\" focused again"
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$cfg" "surface = 22"
expect_file_contains "$cfg" "gametype = 2"

morli_start
morli_wait_window
again="$(wait_lines again 9)"
for line in 4 5; do
  expect_eq "$(screens "$again" same-band "$chosen" $line)" yes "line $((line + 1)) as it was left"
  expect_eq "$(screens "$again" same-band "$first" $line)" no "line $((line + 1)) unlike the default"
done
press Escape
morli_wait_exit 30
expect_status 0
e2e_pass
