# Hostile files around the real game: a "morli.cfg" that is binary garbage, empty, a folder, a pipe
# or a link to nothing (root reads through any permission bits, so those two stand in for an
# unreadable file), a read-only working folder, and a "morli.dat" whose objects are no fonts. The
# game starts and quits normally, or fails with its message and 666; no high score is lost.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
scores='[sphere1]
name0 = Keeper
score0 = 4242
playtime0 = 61
time0 = 1700000000
'

# Starts the game, waits for the main menu and quits it with Escape; expects exit code 0.
start_and_quit() {
  morli_start
  morli_wait_window 30
  sleep 1
  morli_running || e2e_fail "$1: the game ended on its own"
  morli_key Escape
  morli_wait_exit 20
  expect_status 0
}

expect_scores_kept() {
  expect_file_contains "$1" "name0 = Keeper"
  expect_file_contains "$1" "score0 = 4242"
  expect_file_contains "$1" "playtime0 = 61"
}

e2e_log "binary garbage around a score section"
{ head -c 4000 "$MORLI_BIN"; printf '\n\n%s\n' "$scores"; tail -c 3000 "$MORLI_DAT"; } >"$cfg"
start_and_quit garbage
expect_scores_kept "$cfg"
expect_file_contains "$cfg" "[game]"
ls "$E2E_DIR" | grep -q '\.new-' && e2e_fail "garbage: a temporary file was left behind"

e2e_log "empty file"
: >"$cfg"
start_and_quit empty
for key in key_left key_right key_up key_down joystick autorestart cameramode smoothing \
           trackingangle detaillevel vismode antialias stars starspeed windowed; do
  expect_file_contains "$cfg" "$key = "
done

e2e_log "a folder"
rm -f "$cfg"
mkdir "$cfg"
printf '%s' "$scores" >"$cfg/inside.cfg"
start_and_quit folder
[ -d "$cfg" ] || e2e_fail "folder: morli.cfg is no longer a folder"
expect_scores_kept "$cfg/inside.cfg"
rm -rf "$cfg"

e2e_log "a pipe nobody writes to"
mkfifo "$cfg"
start_and_quit pipe
[ -p "$cfg" ] || e2e_fail "pipe: morli.cfg is no longer a pipe"
rm -f "$cfg"

e2e_log "a link to a missing file"
ln -s "kept/elsewhere.cfg" "$cfg"
mkdir "$E2E_DIR/kept"
start_and_quit dangling-link
[ -L "$cfg" ] || e2e_fail "dangling link: morli.cfg is no longer a link"
expect_file_contains "$E2E_DIR/kept/elsewhere.cfg" "[game]"
rm -rf "$cfg" "$E2E_DIR/kept"

e2e_log "read-only working folder"
# Root writes through permission bits, so the folder is a file system mounted read-only.
ro="$E2E_DIR/readonly"
mkdir "$ro"
if mount -t tmpfs -o size=4m tmpfs "$ro" 2>/dev/null; then
  e2e_on_exit 'mountpoint -q "$ro" && umount -l "$ro"'
  cp "$E2E_DIR/morli.dat" "$ro/"
  printf '%s' "$scores" >"$ro/morli.cfg"
  cp "$ro/morli.cfg" "$E2E_DIR/before.cfg"
  mount -o remount,ro "$ro"
  (cd "$ro" && exec "$MORLI_BIN" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
  morli_wait_window 30
  sleep 1
  morli_running || e2e_fail "read-only: the game ended on its own"
  morli_key Escape
  morli_wait_exit 20
  expect_status 0
  cmp -s "$ro/morli.cfg" "$E2E_DIR/before.cfg" || e2e_fail "read-only: morli.cfg changed"
  umount "$ro"
else
  e2e_log "skipped: cannot mount a read-only file system here"
fi

e2e_log "a data file whose objects are no fonts"
printf '%s' "$scores" >"$cfg"
cp "$cfg" "$E2E_DIR/before.cfg"
cp "$E2E_DIR/morli.dat" "$E2E_DIR/fonts.dat"
# Uncompressed pack, then a data file of two 4-byte DATA objects.
printf 'slh.ALL.\0\0\0\002DATA\0\0\0\004\0\0\0\004abcdDATA\0\0\0\004\0\0\0\004efgh' \
  >"$E2E_DIR/morli.dat"
morli_start
morli_wait_window 30
sleep 1
if [ -n "$(e2e_xmessage_ids)" ]; then close_xmessage; else morli_key space; fi
morli_wait_exit 20
expect_status 666
cmp -s "$cfg" "$E2E_DIR/before.cfg" || e2e_fail "wrong data file: morli.cfg changed"
e2e_pass
