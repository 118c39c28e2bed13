# "Merge highscores" from the options, through the library's file selector: the chosen file's
# scores join the tables, "morli.cfg" holds them, and the screen comes back as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
printf '[sphere]\nname0 = Zed\nscore0 = 77\nplaytime0 = 5\ntime0 = 9\n' >"$E2E_DIR/other.cfg"

morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
merge_from_options other.cfg "$menu"
wait_file_line "$E2E_DIR/morli.cfg" "name0 = Zed"
expect_file_contains "$E2E_DIR/morli.cfg" "score0 = 77"

press Down Down Down Return # "Highscores" of "Sphere", Traditional
table="$(wait_lines table 23)"
expect_eq "$(screens "$table" same-rows 1 2 2)" no "Zed's row differs from the empty one"
expect_eq "$(screens "$table" same-rows 3 2 9)" yes "nine equal empty rows"
press Return
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
e2e_pass
