# Crash signals sent to the game and the crash message it leaves, measured as a player meets
# them. Sourced after lib.sh by signals_test.sh and crash_soak.sh.
#
#   crash_after MS SIGNAL   Waits MS ms, sends SIGNAL (SEGV, FPE, ABRT ...) to the game and waits
#                           10 s at most for its end. Sets CRASH_TOOK_MS (ms from the signal to
#                           the end, -1 when it still runs) and, once it ended, MORLI_STATUS.
#   find_message SECS       Waits for the crash message's window; sets MESSAGE_ID (empty when
#                           none came), MESSAGE_PID, MESSAGE_TITLE and MESSAGE_LINE (what the
#                           message says).
#   close_message           The player's Return over the message; sets MESSAGE_GONE_MS (ms from
#                           sending Return to the end of its program, -1 when still up 10 s on).
#   crash_lines[SIGNAL]     The line the game writes and shows for the signal.

declare -A crash_lines=(
  [SEGV]="Morli has stopped: signal SIGSEGV (invalid memory access)"
  [FPE]="Morli has stopped: signal SIGFPE (arithmetic fault)"
  [ILL]="Morli has stopped: signal SIGILL (illegal instruction)"
  [BUS]="Morli has stopped: signal SIGBUS (bus error)"
  [ABRT]="Morli has stopped: signal SIGABRT (aborted)"
)
MESSAGE_PID=""
e2e_on_exit '[ -n "$MESSAGE_PID" ] && kill "$MESSAGE_PID" 2>/dev/null'

# The waits and clocks below are the shell's own, no program started per look: on a loaded
# machine each start costs far more than the look itself, and the times measured would be the
# harness's rather than the game's.
exec {crash_nap_fd}<> <(:)
nap() { read -rt "$1" -u "$crash_nap_fd" || true; }
clock_us() { CLOCK_US="${EPOCHREALTIME/[.,]/}"; }

message_ids() { xdotool search --class '^Morli-crash-message$' 2>/dev/null; }

# True while the process runs: an ended one may wait a while as a zombie for whoever adopted it.
still_running() {
  local fields
  read -r -a fields 2>/dev/null <"/proc/$1/stat" || return 1
  [ "${fields[2]}" != Z ]
}

crash_after() {
  local wait_ms="$1" sig="$2" sent i
  nap "$((wait_ms / 1000)).$(printf '%03d' $((wait_ms % 1000)))"
  clock_us
  sent="$CLOCK_US"
  kill -"$sig" "$MORLI_PID"
  for ((i = 0; i < 1000; i++)); do
    still_running "$MORLI_PID" || break
    nap 0.01
  done
  clock_us
  if still_running "$MORLI_PID"; then
    CRASH_TOOK_MS=-1
    return 0
  fi
  CRASH_TOOK_MS=$(((CLOCK_US - sent) / 1000))
  wait "$MORLI_PID" 2>/dev/null
  MORLI_STATUS=$?
}

find_message() {
  local i
  MESSAGE_ID="" MESSAGE_PID="" MESSAGE_TITLE="" MESSAGE_LINE=""
  for i in $(seq 1 $((${1:-5} * 10))); do
    MESSAGE_ID="$(message_ids | head -n1)"
    [ -n "$MESSAGE_ID" ] && break
    sleep 0.1
  done
  [ -n "$MESSAGE_ID" ] || return 0
  MESSAGE_PID="$(xdotool getwindowpid "$MESSAGE_ID")"
  MESSAGE_TITLE="$(xdotool getwindowname "$MESSAGE_ID")"
  MESSAGE_LINE="$(tr '\0' '\n' <"/proc/$MESSAGE_PID/cmdline" | sed -n 2p)"
}

close_message() {
  local pressed i X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$MESSAGE_ID")"
  # Through the server's normal input, as a player's key, with the pointer over the message.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.2
  clock_us
  pressed="$CLOCK_US"
  xdotool key Return
  for ((i = 0; i < 1000; i++)); do
    still_running "$MESSAGE_PID" || break
    nap 0.01
  done
  clock_us
  if still_running "$MESSAGE_PID"; then
    MESSAGE_GONE_MS=-1
  else
    MESSAGE_GONE_MS=$(((CLOCK_US - pressed) / 1000))
    MESSAGE_PID=""
  fi
}
