# Short session walks through the real program with real key taps: from a seed, play and pause,
# rebind keys in the options, quit and start again, in a random order; after every save and
# every restart "morli.cfg" holds what the player left. Seed 2 plays, pauses, rebinds a key and
# quits; SESSION_WALK_SEEDS picks other walks. A key another line holds is swapped with it; the
# main menu comes back on "Options" after the options; "Quit" with a game paused asks first.
# labels: tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"

# The first four options lines bind keys; a letter's key code is its place in the alphabet.
key_lines=(key_left key_right key_up key_down)
letters=(b c e f g h i k m n o p r s t u v x y)
declare -A left=() # key -> code, as the player last left it in the options
declare -A default_code=([key_left]=82 [key_right]=83 [key_up]=84 [key_down]=85)
paused=no
focus=top # the main menu's cursor: "New game" or "Continue game" (top), or "Options"

letter_code() { printf '%d' $(($(printf '%d' "'$1") - 96)); }

check_file() { # every binding the player left, in the file
  local key
  for key in "${!left[@]}"; do
    grep -qxF "$key = ${left[$key]}" "$cfg" ||
      e2e_fail "$1: morli.cfg lacks '$key = ${left[$key]}' ($(grep "^$key" "$cfg" || echo absent))"
  done
}

start_program() {
  morli_start
  morli_wait_window
  wait_lines menu 9 >/dev/null
  paused=no
  focus=top
}

play_and_pause() { # "New game" or "Continue game" plays, either way
  local menu
  [ "$focus" = options ] && press Up Up Up Up # four lines up: "New game"
  menu="$(screenshot before_play)"
  press Return
  wait_differing playing "$menu" 20000 1000000 >/dev/null
  morli_key "${letters[$((RANDOM % ${#letters[@]}))]}" Left Up
  # The game reads Escape's state once a frame: held until a slow frame has seen it.
  for try in 1 2 3 4 5; do
    morli_keydown Escape
    sleep 0.4
    morli_keyup Escape
    sleep 1
    # The menu's nine lines over the dimmed game, whose score lines stay at the bottom.
    [ "$(screens "$(screenshot paused)" bands)" -ge 9 ] && break
  done
  wait_lines_at_least paused 9 >/dev/null
  paused=yes
  focus=top
}

rebind() { # "Options" is two lines up from the top line (wrapping past "Quit")
  local line="$((RANDOM % 4))" letter="${letters[$((RANDOM % ${#letters[@]}))]}" downs=()
  local key code old other
  [ "$focus" = top ] && press Up Up
  press Return
  focus=options
  wait_lines_at_least options 17 >/dev/null
  for ((i = 0; i < line; i++)); do downs+=(Down); done
  [ "${#downs[@]}" -gt 0 ] && press "${downs[@]}"
  press Return "$letter" Escape
  key="${key_lines[$line]}"
  code="$(letter_code "$letter")"
  old="${left[$key]:-${default_code[$key]}}"
  for other in "${key_lines[@]}"; do # the line that held the key takes the old one
    [ "$other" != "$key" ] && [ "${left[$other]:-${default_code[$other]}}" = "$code" ] &&
      left[$other]="$old"
  done
  left[$key]="$code"
  e2e_log "bound $key to $letter"
  wait_lines_at_least back 9 >/dev/null
  wait_file_line "$cfg" "${key_lines[$line]} = ${left[${key_lines[$line]}]}"
  check_file "after the options"
}

# "Quit" is one line up from the top line, one down from "Options"; with a game paused, "Yes"
# to abandoning it.
quit() {
  if [ "$focus" = options ]; then press Down Return; else press Up Return; fi
  if [ "$paused" = yes ]; then
    wait_question abandon >/dev/null
    press Down Return
  fi
}

quit_and_start() {
  quit
  morli_wait_exit 30
  expect_status 0
  check_file "after quitting"
  start_program
}

for seed in ${SESSION_WALK_SEEDS:-2}; do
  RANDOM="$seed"
  rm -f "$cfg"
  left=()
  e2e_log "walk $seed"
  start_program
  walk=""
  for step in 1 2 3 4; do
    case $((RANDOM % 3)) in
      0) e2e_log "play and pause"; play_and_pause; walk+=" play+pause" ;;
      1) e2e_log "options"; rebind; walk+=" options" ;;
      2) e2e_log "quit and start"; quit_and_start; walk+=" quit+start" ;;
    esac
  done
  e2e_log "walk $seed:$walk"
  quit_and_start
  quit
  morli_wait_exit 30
  expect_status 0
  check_file "at the end of walk $seed"
done
e2e_pass
