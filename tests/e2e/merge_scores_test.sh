# "Merge highscores" from the options, through the library's file selector: the chosen file's
# scores join the tables, "morli.cfg" holds them, and the screen comes back as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
screens() { python3 "$(dirname "$0")/program_screens.py" "$@"; }
expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
printf '[sphere]\nname0 = Zed\nscore0 = 77\nplaytime0 = 5\ntime0 = 9\n' >"$E2E_DIR/other.cfg"

morli_start
morli_wait_window
menu="$(screenshot menu)"
morli_key Down Down Down Down Return # "Options"
sleep 0.5
morli_key Up Up Return               # "Merge highscores", just above "Done"
sleep 1
selector="$(screenshot selector)"
[ "$(differing "$menu" "$selector")" -gt 1000 ] || e2e_fail "no file selector on the screen"
morli_type "other.cfg"
morli_key Return
sleep 1
after="$(screenshot after_merge)"
expect_eq "$(differing "$menu" "$after")" 0 "pixels differing from the menu before the merge"
expect_file_contains "$E2E_DIR/morli.cfg" "name0 = Zed"
expect_file_contains "$E2E_DIR/morli.cfg" "score0 = 77"

morli_key Down Down Down Return # "Highscores" of "Sphere", Traditional
sleep 0.5
table="$(screenshot table)"
expect_eq "$(screens "$table" bands)" 23 "lines of the table screen"
expect_eq "$(screens "$table" same-rows 1 2 2)" no "Zed's row differs from the empty one"
expect_eq "$(screens "$table" same-rows 3 2 9)" yes "nine equal empty rows"
morli_key Return
sleep 0.3
morli_key Escape
morli_wait_exit 10
expect_status 0
e2e_pass
