# Exporting on the command line where it fails part-way, run without a display: Ctrl-C, SIGTERM
# and SIGHUP in the middle of an export (exit status 128 + the signal's number, as the signal
# ends a program), and a full disk (a small file system the test mounts and unmounts, also when
# it fails: exit status 2): one line on standard error, and no file left behind, not even the
# part file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
base="$E2E_DIR"
cp "$CRASH_GAME" "$base/game.replay"

# The export in the test's folder, in the background (MORLI_PID), without a display.
export_started() {
  (cd "$base" && exec env -u DISPLAY "$MORLI_BIN" --export-replay "$@" \
    >"$base/stdout.txt" 2>"$base/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

# The one line the export said; nothing on standard output.
expect_one_line() { # what the line says
  local lines
  lines=$(wc -l <"$base/stderr.txt")
  [ "$lines" -eq 1 ] || e2e_fail "$lines lines on standard error, not one"
  grep -qF -- "$1" "$base/stderr.txt" || e2e_fail "the line does not say: $1"
  [ ! -s "$base/stdout.txt" ] || e2e_fail "it printed to standard output"
}

expect_empty() { # folder
  [ -z "$(ls -A "$1")" ] || e2e_fail "left behind in $1: $(ls -A "$1")"
}

# Stopped by a signal once it writes: a large lossless video takes long enough to be caught
# in the middle.
mkdir -p "$base/out"
for signal in INT:130 TERM:143 HUP:129; do
  status=${signal#*:}
  signal=${signal%:*}
  export_started game.replay out/game.mkv --scale 4
  for i in $(seq 1 200); do
    [ -n "$(ls -A "$base/out")" ] && break
    morli_running || e2e_fail "$signal: the export ended before it wrote"
    sleep 0.05
  done
  [ -n "$(ls -A "$base/out")" ] || e2e_fail "$signal: no part file after 10 s"
  case $(ls -A "$base/out") in .game.mkv.*) ;; *) e2e_fail "$signal: not a part file: $(ls -A "$base/out")" ;; esac
  sleep 0.3
  kill -s "$signal" "$MORLI_PID"
  morli_wait_exit 30
  expect_status "$status"
  expect_one_line "morli: export stopped: out/game.mkv was not written"
  expect_empty "$base/out"
  e2e_log "$signal: stopped, nothing left"
done

# A full disk: the library's words (the GIF library's, and FFmpeg's) and the system's.
if [ "$(id -u)" -ne 0 ]; then
  e2e_log "SKIP the full disk: needs root to mount"
  e2e_pass
fi
e2e_on_exit 'mountpoint -q "$base/full" && { umount "$base/full" || umount -l "$base/full"; }'
mkdir -p "$base/full"
mount -t tmpfs -o size=256k none "$base/full" || e2e_fail "cannot mount a small file system"
for name in game.gif game.mp4 game.mkv; do
  export_started game.replay "full/$name"
  morli_wait_exit 60
  expect_status 2
  expect_one_line "morli: cannot write full/$name: "
  grep -qF "No space left on device" "$base/stderr.txt" || e2e_fail "$name: not told the disk is full"
  expect_empty "$base/full"
  e2e_log "full disk, $name: $(cat "$base/stderr.txt")"
done
e2e_pass
