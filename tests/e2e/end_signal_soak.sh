# End signals at random moments in play, many in a row, for scripts/end_signal_soak (not a test
# of its own):
#   bash end_signal_soak.sh MORLI DATAFILE WxH COUNT
# Each run starts the recorded Sphere game full screen on a WxH desktop (scaled by the X server
# above 640x480), sends SIGTERM, SIGINT or SIGHUP (in turn) up to 3 s into play, and waits 10 s
# at most for the end. One line per signal: how long the game took to end and its status; then a
# summary. Any status but 0 (such as 134, SIGABRT, from a library's shutdown inside a frame) and
# any game still running are counted.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/crash_waits.sh"
e2e_init "$1" "$2" "$3"
size="$3"
count="$4"
[ "$size" = 640x480 ] || E2E_SCREEN_SIZE="$size"
signals=(TERM INT HUP)

ended=() hung=0 failed=0 unkept=0
for n in $(seq 1 "$count"); do
  sig="${signals[$(((n - 1) % ${#signals[@]}))]}"
  rm -rf "$E2E_DIR/replays"
  printf '[game]\nwindowed = 0\n' >"$E2E_DIR/morli.cfg"
  morli_start MORLI_TEST_STEERING="$CRASH_GAME"
  morli_wait_window 60
  sleep 1
  press Return # "New game"
  sleep 0.5
  moment=$((RANDOM % 3000))
  crash_after "$moment" "$sig"
  note="signal $n: SIG$sig in play at $size, sent $moment ms in:"
  if [ "$CRASH_TOOK_MS" -lt 0 ]; then
    hung=$((hung + 1))
    echo "$note the game still runs 10 s later"
    kill -9 "$MORLI_PID"
    continue
  fi
  ended+=("$CRASH_TOOK_MS")
  note+=" ended in $CRASH_TOOK_MS ms (status $MORLI_STATUS)"
  [ "$MORLI_STATUS" = 0 ] || { failed=$((failed + 1)); note+=", NOT 0"; }
  [ -f "$E2E_DIR/replays/last.replay" ] || { unkept=$((unkept + 1)); note+=", no last.replay"; }
  echo "$note"
done

largest() { printf '%s\n' "$@" | sort -n | tail -n1; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
echo "summary at $size: $count signals; ended ${#ended[@]} (median $(median "${ended[@]}") ms," \
  "largest $(largest "${ended[@]}") ms), with another status than 0: $failed, still running" \
  "$hung, no last.replay $unkept"
e2e_pass
