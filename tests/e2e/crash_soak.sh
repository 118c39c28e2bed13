# Crash signals at random moments, many in a row, for scripts/crash_soak (not a test of its own):
#   bash crash_soak.sh MORLI DATAFILE WxH COUNT PLACE...
# PLACE is play, menu, selector (the file selector of "Merge highscores") or entry (the name
# entry after the recorded Sphere game's crash); on a desktop bigger than 640x480 only play and menu, reached by time, not
# by looking. The signals go round SEGV, FPE, ABRT, BUS and ILL. One line per signal: how long the
# game took to end, whether the message came, how long it took to go after Return; then a
# summary. A game that does not end, or a message that does not go, is counted as such.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/crash_waits.sh"
e2e_init "$1" "$2" "$3"
size="$3"
count="$4"
shift 4
places=("$@")
[ "$size" = 640x480 ] || E2E_SCREEN_SIZE="$size"
signals=(SEGV FPE ABRT BUS ILL)

# Every new game replays the recorded Sphere game, whose 110 points make the empty table.

reach() {
  local menu
  if [ "$size" != 640x480 ]; then
    sleep 1
    [ "$1" = play ] && { press Return; sleep 1.5; }
    return 0
  fi
  menu="$(wait_lines menu 9)"
  case "$1" in
    play)
      press Return
      wait_count playing green 500 1000000 >/dev/null
      ;;
    selector)
      press Down Down Down Down Return
      wait_lines_at_least options 17 >/dev/null
      press Up Up Return
      wait_lines selector "$selector_lines" >/dev/null
      ;;
    entry)
      crash_recorded
      wait_count entry bright 100 1000000 0 440 >/dev/null
      morli_type Ann
      ;;
  esac
}

ended=() gone=() hung=0 silent=0 stuck=0
for n in $(seq 1 "$count"); do
  place="${places[$(((n - 1) % ${#places[@]}))]}"
  sig="${signals[$(((n - 1) % ${#signals[@]}))]}"
  printf '[game]\n' >"$E2E_DIR/morli.cfg"
  before="$(sha256sum <"$E2E_DIR/morli.cfg")"
  morli_start MORLI_TEST_STEERING="$CRASH_GAME"
  morli_wait_window 60
  reach "$place"
  moment=$((RANDOM % 2500))
  crash_after "$moment" "$sig"
  note="signal $n: SIG$sig in $place at $size, sent $moment ms in:"
  if [ "$CRASH_TOOK_MS" -lt 0 ]; then
    hung=$((hung + 1))
    echo "$note the game still runs 10 s later"
    kill -9 "$MORLI_PID"
    continue
  fi
  ended+=("$CRASH_TOOK_MS")
  note+=" ended in $CRASH_TOOK_MS ms (status $MORLI_STATUS)"
  [ "$(sha256sum <"$E2E_DIR/morli.cfg")" = "$before" ] || note+=", morli.cfg CHANGED"
  find_message 5
  if [ -z "$MESSAGE_ID" ] || [ "$MESSAGE_LINE" != "${crash_lines[$sig]}" ]; then
    silent=$((silent + 1))
    echo "$note; NO MESSAGE (${MESSAGE_LINE:-none})"
    continue
  fi
  close_message
  if [ "$MESSAGE_GONE_MS" -lt 0 ]; then
    stuck=$((stuck + 1))
    echo "$note; the message is still up 10 s after Return"
    kill "$MESSAGE_PID"
    continue
  fi
  gone+=("$MESSAGE_GONE_MS")
  echo "$note; message gone $MESSAGE_GONE_MS ms after Return"
done

largest() { printf '%s\n' "$@" | sort -n | tail -n1; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
echo "summary at $size: $count signals; ended ${#ended[@]} (median $(median "${ended[@]}") ms," \
  "largest $(largest "${ended[@]}") ms), still running $hung; messages closed ${#gone[@]}" \
  "(median $(median "${gone[@]}") ms, largest $(largest "${gone[@]}") ms after Return)," \
  "none $silent, stuck $stuck"
e2e_pass
