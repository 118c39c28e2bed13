# The file selector of "Merge highscores" as a player works it: a folder typed into the path
# line and Tab lists that folder; a file chosen from the list is merged and the notice says so;
# a file that is not there is named as such; after the notice, or "Cancel", the options are
# back with "Merge highscores" focused.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
big=1000000
merge_line=17 # "Merge highscores" among the options' lines
mkdir -p "$E2E_DIR/scores"
printf '[sphere]\nname0 = Zed\nscore0 = 77\nplaytime0 = 5\ntime0 = 9\n' >"$E2E_DIR/scores/inner.cfg"

# back_in_options NAME: the options, "Merge highscores" focused.
back_in_options() {
  local shot
  shot="$(wait_lines "$1" "$options_lines")"
  expect_eq "$(screens "$shot" kinds $merge_line)" bright "$1: \"Merge highscores\" focused"
}

# notice_width: the width of the notice's text line on notice.png.
notice_width() {
  local left right
  read -r left right <<<"$(screens "$E2E_DIR/notice.png" span 0 0 640)"
  echo $((right - left + 1))
}

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
press Down Down Down Down Return # "Options"
wait_lines options "$options_lines" >/dev/null
press Up Up Return               # "Merge highscores"
listed="$(wait_lines selector "$selector_lines")"

# Typing a folder changes the path line only; Tab lists the folder.
type_text scores
typed="$(wait_differing typed "$listed" 1 $big)"
sleep 0.3
typed="$(screenshot typed)"
expect_eq "$(screens "$typed" same-band "$listed" 2)" yes "the list while typing"
expect_eq "$(screens "$typed" same-band "$listed" 1)" no "the path line while typing"
press Tab
for i in $(seq 1 60); do
  refreshed="$(screenshot refreshed)"
  [ "$(screens "$refreshed" same-band "$listed" 2)" = no ] && break
  [ "$i" = 60 ] && e2e_fail "Tab on a typed folder did not list it"
  sleep 0.5
done

press Down Return # from "../" down to "inner.cfg": chosen
wait_lines notice 2 >/dev/null
merged_width="$(notice_width)" # "Merged 1 score from inner.cfg"
wait_file_line "$cfg" "name0 = Zed"
press Return
back_in_options after_merge

# A file that is not there: the selector starts in the game's folder again.
press Return
wait_lines selector_again "$selector_lines" >/dev/null
type_text nothere.cfg
press Return
wait_lines missing_notice 2 >/dev/null
cp "$E2E_DIR/missing_notice.png" "$E2E_DIR/notice.png"
missing_width="$(notice_width)" # "nothere.cfg: not found": 22 characters against 29
[ $((missing_width * 29 - merged_width * 22)) -ge -60 ] &&
  [ $((missing_width * 29 - merged_width * 22)) -le 60 ] ||
  e2e_fail "the notice for a missing file is $missing_width pixels wide, the merge's $merged_width"
press Return
back_in_options after_missing

press Return
wait_lines selector_cancelled "$selector_lines" >/dev/null
press Up Return # "Cancel", above the path line
back_in_options after_cancel
press Escape
wait_lines menu_again 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$cfg" "name0 = Zed"
e2e_pass
