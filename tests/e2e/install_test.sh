# The installed game: the launcher from an unrelated folder opens the game under Xvfb, Escape
# quits with 0, and morli.cfg lands in the player's own folder ($XDG_DATA_HOME/morli); a crash of
# the installed game shows its message, from the message program installed beside it.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/crash_waits.sh"
e2e_init "$@"

build_dir="$(dirname "$MORLI_BIN")"
prefix="$E2E_DIR/install prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 \
  || e2e_fail "cmake --install: $(tail -n 5 "$E2E_DIR/install.log")"
launcher="$prefix/bin/morli"
[ -x "$launcher" ] || e2e_fail "no launcher at $launcher"
for f in share/applications/org.morli.Morli.desktop share/metainfo/org.morli.Morli.metainfo.xml \
         share/man/man6/morli.6.gz share/doc/morli/copyright share/doc/morli/changelog.gz; do
  [ -s "$prefix/$f" ] || e2e_fail "$f is not installed"
done
# An icon at every size desktops ask for, as large as its folder says, showing the green mesh.
green_pixels() {
  convert "$1" -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $4 > 64 && $3 < $4 { n++ } END { print n + 0 }'
}
for size in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/morli.png"
  [ -s "$icon" ] || e2e_fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] \
    || e2e_fail "the ${size}x${size} icon is $(identify -format '%wx%h' "$icon")"
  green=$(green_pixels "$icon")
  [ "$green" -gt $((size * size / 50)) ] || e2e_fail "the ${size}x${size} icon has only $green green pixels"
done

data_home="$E2E_DIR/player data"
launcher_plays "$launcher" "$data_home/morli" "$MORLI_DAT" XDG_DATA_HOME="$data_home"

(cd "$data_home" && exec env XDG_DATA_HOME="$data_home" "$launcher" >"$E2E_DIR/stdout.txt" \
  2>"$E2E_DIR/stderr.txt") &
MORLI_PID=$! # the launcher becomes the game
morli_wait_window
crash_after 0 SEGV
[ "$CRASH_TOOK_MS" -ge 0 ] || e2e_fail "the installed game still runs 10 s after SIGSEGV"
expect_status 139
find_message 5
expect_eq "$MESSAGE_LINE" "${crash_lines[SEGV]}" "the installed game's crash message"
close_message
e2e_pass
