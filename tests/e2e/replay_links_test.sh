# replays/ holds only the game's own files. A real game played into the table three times over
# links: replays/last.replay a link to a file elsewhere (the link gives way to the recording, the
# file it named stays as it was, and no file is made beside it); replays a link to a folder
# elsewhere (followed: the recordings go there); replays a link to a file (told like a failed
# save, and the entry is in "morli.cfg" without a recording). The game replays the golden Sphere
# game (MORLI_TEST_STEERING), 110 points.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
away="$E2E_DIR/elsewhere"
mkdir -p "$away"

entry() { awk -v key="$1" '/^\[/ { in_table = ($0 == "[sphere]") } in_table && $1 == key { $1 = $2 = ""; sub(/^ +/, ""); print }' "$cfg"; }

# The notice that comes after Third's name, wider than the name entry's lines, closed with Return.
told_after() {
  local shot left right
  shot="$(wait_lines "notice_$1" 4)"
  expect_eq "$(screens "$shot" kinds 1)" bright "$1: the notice's focused 'Ok'"
  read -r left right <<<"$(screens "$shot" span 0 0 640)"
  expect_ge $((right - left + 1)) 208 "$1: the notice's width in pixels"
  press Return
}

# --- replays/last.replay a link to a file elsewhere.
mkdir "$E2E_DIR/replays"
printf 'the player'"'"'s own\n' >"$away/last"
ln -s ../elsewhere/last "$E2E_DIR/replays/last.replay"
crash_into_table First
expect_eq "$(cat "$away/last")" "the player's own" "the file the link named"
expect_eq "$(ls "$away")" "last" "what the folder the link led to holds"
[ -f "$E2E_DIR/replays/last.replay" ] && [ ! -L "$E2E_DIR/replays/last.replay" ] ||
  e2e_fail "replays/last.replay is no file of its own"
cmp -s "$E2E_DIR/replays/last.replay" "$CRASH_GAME" || e2e_fail "the last game's recording is not the game played"
read -r first_id _ <<<"$(entry replay0)"
[ -f "$E2E_DIR/replays/sphere.$first_id.replay" ] || e2e_fail "no file for replay0 = $(entry replay0)"

# --- replays a link to a folder on "another disk": followed.
mkdir -p "$away/disk"
mv "$E2E_DIR/replays" "$away/disk/recordings"
ln -s elsewhere/disk/recordings "$E2E_DIR/replays"
crash_into_table Second
[ -L "$E2E_DIR/replays" ] || e2e_fail "the link replays is gone"
expect_eq "$(entry name1)" "Second" "the second entry"
read -r second_id _ <<<"$(entry replay1)"
[[ "$second_id" =~ ^[0-9a-f]{16}$ ]] || e2e_fail "replay1 holds no id: $(entry replay1)"
expect_eq "$(ls "$away/disk/recordings" | sort)" \
  "$(printf 'last.replay\nsphere.%s.replay\nsphere.%s.replay' "$first_id" "$second_id" | sort)" \
  "the recordings in the folder replays leads to"

# --- replays a link to a file: no recording can be kept, and the player is told.
rm "$E2E_DIR/replays"
printf 'not a folder\n' >"$away/plain"
ln -s elsewhere/plain "$E2E_DIR/replays"
crash_into_table Third "told_after Third"
expect_eq "$(cat "$away/plain")" "not a folder" "the file replays leads to"
expect_eq "$(entry name2)" "Third" "the third entry"
expect_eq "$(entry replay2)" "" "the third entry's recording key"
expect_eq "$(entry replay0)" "$first_id 110 $(entry playtime0) $(entry time0) First" "the first entry's key"
e2e_pass
