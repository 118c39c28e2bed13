# "Merge highscores" from the options, through the game's file selector: the chosen file's
# scores join the tables, "morli.cfg" holds them, a notice says so, and the options come back.
# Merging the same file again brings a different notice (nothing new).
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
mv "$E2E_DIR/notice.png" "$E2E_DIR/merged_notice.png"
# "Merged 1 score from other.cfg", centred, then "No new scores in other.cfg".
centre="$(screens "$E2E_DIR/merged_notice.png" centre)"
[ "$centre" -ge 300 ] && [ "$centre" -le 340 ] || e2e_fail "the notice is not centred ($centre)"
merge_from_options other.cfg "$menu" on_options # the cursor came back on "Options"
expect_eq "$(screens "$E2E_DIR/notice.png" same-band "$E2E_DIR/merged_notice.png" 0)" no \
  "the notice after merging nothing new"
expect_eq "$(grep -c "name0 = Zed" "$E2E_DIR/morli.cfg")" 1 "Zed merged once"

press Up Return # "Highscores" of "Sphere", Traditional, just above "Options"
# The title, Zed's name and date lines, nine dashes, the hint, "Ok" and "Clear highscores".
table="$(wait_lines table 15)"
expect_eq "$(screens "$table" same-rows 1 2 2)" no "Zed's row differs from the empty one"
expect_eq "$(screens "$table" same-rows 3 1 9)" yes "nine equal empty places"
press Return
wait_lines menu 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
e2e_pass
