# Saving "morli.cfg" where the system gets in the way, as a player meets it: clearing a table
# (a save the player asked for) and a real game whose high score is entered by typing a name,
# without /proc, in a folder the player cannot write, into a read-only file, on a full disk, and
# clearing with a file too large to read. Where the save can land the file holds the cleared
# table or the new score; where it cannot, the game says why and the file is untouched. A game's
# recording that cannot be written is told the same way.
# Needs root for the mount namespaces and the other user (as in CI); skipped otherwise.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
  e2e_log "SKIP: needs root and mount namespaces"
  exit 0
fi
base="$E2E_DIR"
# However the test ends: the small disk goes (detached if something still holds it), and the
# whole folder with it.
e2e_on_exit 'mountpoint -q "$base/full_disk" && { umount "$base/full_disk" || umount -l "$base/full_disk"; }; E2E_DIR="$base"'
chmod 755 "$base"

ann_table='[sphere]
name0 = Ann
score0 = 40
playtime0 = 12
time0 = 1000000000
'
# Every new game replays the recorded Sphere game (110 points, ending after 7.1 s of play), from
# a copy that the other user may read too.
cp "$CRASH_GAME" "$base/crash.replay"
chmod 644 "$base/crash.replay"
export MORLI_TEST_STEERING="$base/crash.replay"

# A fresh folder for one case's screenshots and output, and one for the game (the same unless
# given), with the data file and Ann's table in "morli.cfg".
new_case() {
  E2E_DIR="$base/$1"
  game_dir="${2:-$E2E_DIR}"
  mkdir -p "$E2E_DIR" "$game_dir"
  cp "$base/morli.dat" "$game_dir/"
  printf '%s' "$ann_table" >"$game_dir/morli.cfg"
  cfg="$game_dir/morli.cfg"
}

# Starts the game in its folder, through a command that runs its arguments (unshare, setpriv).
start_through() {
  (cd "$game_dir" && exec "$@" "$MORLI_BIN" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  MORLI_PID=$!
  MORLI_STATUS=""
}

# Lines of Ann's table: its title, Ann's name and date lines, nine dashes for the empty places,
# the hint, "Ok" and "Clear highscores"; the cleared one has a tenth dash instead of Ann's two.
ann_lines=15
cleared_lines=14

# The Traditional table of "Sphere" from the main menu (of LINES lines, Ann's by default), then
# "Clear highscores" and "Yes".
clear_sphere_table() {
  wait_lines menu 9 >/dev/null
  press Down Down Down Return
  wait_lines table "${1:-$ann_lines}" >/dev/null
  press Down Return
  wait_lines confirmation 3 >/dev/null
  press Down Return
}

# After the cleared table: back to the menu and out; the save at exit says nothing.
leave_game() {
  wait_lines cleared_table "$cleared_lines" >/dev/null
  press Return
  wait_lines menu 9 >/dev/null
  press Escape
  morli_wait_exit 30
  expect_status 0
}

expect_cleared() {
  expect_file_contains "$cfg" "name0 = Nobody"
  grep -q "score0 = 40" "$cfg" && e2e_fail "$1: Ann's score is still in morli.cfg"
  return 0
}

# A real game from the main menu: the worm crashes, "High score!" and the focused "Enter name: "
# come up over the last frame, "Saver" is typed and Return saves.
enter_high_score() {
  wait_lines menu 9 >/dev/null
  crash_recorded
  wait_count entry bright 100 1000000 0 440 >/dev/null
  morli_type Saver
  press Return
}

# From the table after the game back to the menu and out; the save at exit says nothing.
leave_table() {
  wait_lines_at_least game_table 16 >/dev/null # title, two rows of two lines, 8 dashes, hint, 2 buttons
  press Return
  wait_lines_at_least menu 9 >/dev/null # over the game's last frame
  press Escape
  morli_wait_exit 30
  expect_status 0
}

# Saver's 110 in the first place of the Sphere's table, Ann's 40 below it.
expect_saved() {
  awk '/^\[/ { in_table = ($0 == "[sphere]") }
       in_table { text = text $0 "\n" }
       END { exit !(text ~ /name0 = Saver\nscore0 = 110\n/ && text ~ /name1 = Ann\nscore1 = 40\n/) }' \
    "$cfg" || e2e_fail "$1: Saver's 110 is not first and Ann's 40 second in morli.cfg"
}

# The notice: its lines and "Ok"; closed with Return.
expect_notice() {
  local shot
  shot="$(wait_lines "$1" "$2")"
  expect_eq "$(screens "$shot" kinds $(($2 - 1)))" bright "$1: the focused 'Ok'"
  press Return
}

# The notice after a game's name entry, over the last frame with its two status lines at the
# bottom: the message is as wide as "Could not save morli.cfg: " (26 letters of 8 pixels) at
# least, where "High score!" and "Enter name: Saver" are narrower.
expect_game_notice() {
  local shot left right
  shot="$(wait_lines "$1" 4)"
  expect_eq "$(screens "$shot" kinds 1)" bright "$1: the focused 'Ok'"
  read -r left right <<<"$(screens "$shot" span 0 0 640)"
  expect_ge $((right - left + 1)) 208 "$1: the message's width in pixels"
  press Return
}

# --- /proc hidden: the save lands.
new_case no_proc
start_through unshare --mount --propagation private -- bash -c \
  'mount -t tmpfs -o size=64k none /proc && exec "$@"' morli
morli_wait_window
clear_sphere_table
leave_game
expect_cleared "without /proc"
ls "$E2E_DIR" | grep -q '^morli.cfg.new' && e2e_fail "a temporary file was left beside morli.cfg"
# The same for a high score from a real game.
new_case no_proc_game
start_through unshare --mount --propagation private -- bash -c \
  'mount -t tmpfs -o size=64k none /proc && exec "$@"' morli
morli_wait_window
enter_high_score
leave_table
expect_saved "a high score without /proc"
ls "$E2E_DIR" | grep -q '^morli.cfg.new' && e2e_fail "a temporary file was left beside morli.cfg"

# --- A folder the player cannot write, holding a "morli.cfg" the player can: written in place.
new_case locked_folder
chown nobody "$cfg"
chmod 755 "$E2E_DIR"
start_through setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent
morli_wait_window
clear_sphere_table
leave_game
expect_cleared "in a folder the player cannot write"
new_case locked_folder_game
chown nobody "$cfg"
chmod 755 "$E2E_DIR"
start_through setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent
morli_wait_window
enter_high_score
# The game's recording needs a new folder there: the player is told it could not be saved.
expect_game_notice locked_folder_game_notice
leave_table
expect_saved "a high score in a folder the player cannot write"
[ ! -e "$game_dir/replays" ] || e2e_fail "a replays folder appeared where none can be made"

# --- A "morli.cfg" made read-only: not replaced, and the player is told.
new_case read_only_file
chmod 444 "$cfg"
before="$(sha256sum <"$cfg")"
start_through
morli_wait_window
clear_sphere_table
expect_notice read_only_notice 2
wait_lines cleared_table "$cleared_lines" >/dev/null
press Return
# Leaving the options saves the settings: told again, once, then the menu. Back on
# "Highscores", "Options" is the next line.
wait_lines menu 9 >/dev/null
press Down Return
# 17 lines, or more with settings added later.
wait_lines_at_least options 17 >/dev/null
press Escape
expect_notice options_notice 2
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_eq "$(sha256sum <"$cfg")" "$before" "the read-only morli.cfg"
# A high score into the read-only file: told before the table.
new_case read_only_game
chmod 444 "$cfg"
before="$(sha256sum <"$cfg")"
start_through
morli_wait_window
enter_high_score
expect_game_notice read_only_game_notice
leave_table
expect_eq "$(sha256sum <"$cfg")" "$before" "the read-only morli.cfg after a high score"

# --- A full disk: the previous file stays whole, and the player is told.
mkdir -p "$base/full_disk"
mount -t tmpfs -o size=256k none "$base/full_disk" || e2e_fail "cannot mount a small file system"
new_case full_disk_shots "$base/full_disk"
dd if=/dev/zero of="$game_dir/filler" bs=4k 2>/dev/null
before="$(sha256sum <"$cfg")"
start_through
morli_wait_window
clear_sphere_table
expect_notice full_disk_notice 2
leave_game
expect_eq "$(sha256sum <"$cfg")" "$before" "morli.cfg on the full disk"
# A high score on the same full disk, the game's screenshots kept apart.
E2E_DIR="$base/full_disk_game_shots"
mkdir -p "$E2E_DIR"
start_through
morli_wait_window
enter_high_score
expect_game_notice full_disk_game_notice
leave_table
expect_eq "$(sha256sum <"$cfg")" "$before" "morli.cfg on the full disk after a high score"

# --- A "morli.cfg" of 70 MiB: not read, never replaced, and the player is told once.
new_case too_large
head -c $((70 << 20)) /dev/zero | tr '\0' '#' | fold -w 99 >>"$cfg"
before="$(sha256sum <"$cfg")"
start_through
morli_wait_window
expect_notice too_large_notice 3
clear_sphere_table "$cleared_lines" # the file was not read: no Ann
leave_game
expect_eq "$(sha256sum <"$cfg")" "$before" "the 70 MiB morli.cfg"
e2e_pass
