# "Merge highscores" of a binary file (pieces of the game's own binary and data file, zero bytes
# and all) with one score table inside: that table joins, the game goes on, and the score
# already in "morli.cfg" stays there and on the screen.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
printf '[sphere]\nname0 = Keeper\nscore0 = 4242\nplaytime0 = 61\ntime0 = 1700000000\n' \
  >"$E2E_DIR/morli.cfg"
{ head -c 65536 "$MORLI_BIN"; printf '\n\n[sphere]\nname0 = Zed\nscore0 = 77\nplaytime0 = 5\ntime0 = 9\n'
  tail -c 30000 "$MORLI_DAT"; } >"$E2E_DIR/binary.cfg"

morli_start
morli_wait_window
menu="$(wait_lines menu 9)"
merge_from_options binary.cfg "$menu"
wait_file_line "$E2E_DIR/morli.cfg" "name1 = Zed"
expect_file_contains "$E2E_DIR/morli.cfg" "score1 = 77"
expect_file_contains "$E2E_DIR/morli.cfg" "name0 = Keeper"
expect_file_contains "$E2E_DIR/morli.cfg" "score0 = 4242"
expect_file_contains "$E2E_DIR/morli.cfg" "playtime0 = 61"

press Up Return # "Highscores" of "Sphere", Traditional, just above "Options"
# The title, a name and a date line for Keeper and for Zed, eight dashes, the hint and two lines.
table="$(wait_lines table 16)"
expect_eq "$(screens "$table" same-rows 1 2 2)" no "Keeper's row differs from Zed's"
expect_eq "$(screens "$table" same-rows 3 2 2)" no "Zed's row differs from the empty one"
expect_eq "$(screens "$table" same-rows 5 1 8)" yes "eight equal empty places"
press Return
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$E2E_DIR/morli.cfg" "name0 = Keeper"
expect_file_contains "$E2E_DIR/morli.cfg" "score0 = 4242"
expect_file_contains "$E2E_DIR/morli.cfg" "name1 = Zed"
e2e_pass
