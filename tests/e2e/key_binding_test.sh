# Binding a steering key in the options as a player does: Enter shows "press a key, Escape
# cancels"; Escape there keeps the old key and the options open; a key another line holds is
# swapped, both lines showing it; "morli.cfg" holds both after leaving the options.
# labels: quick
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
e2e_init "$@"
cfg="$E2E_DIR/morli.cfg"
big=1000000

morli_start
morli_wait_window
wait_lines menu 9 >/dev/null
press Down Down Down Down Return # "Options"
defaults="$(wait_lines defaults "$options_lines")"

press Return # "Turn left:" waits for a key, and says how
waiting="$(wait_differing waiting "$defaults" 1 $big)"
sleep 0.3
waiting="$(screenshot waiting)"
expect_eq "$(screens "$waiting" same-band "$defaults" 0)" no "the prompt on \"Turn left:\""
expect_eq "$(screens "$waiting" same-band "$defaults" 1)" yes "\"Turn right:\" while waiting"
read -r left right <<<"$(screens "$waiting" span 0 0 640)"
read -r d_left d_right <<<"$(screens "$defaults" span 0 0 640)"
[ "$left" -eq "$d_left" ] && [ "$right" -eq "$d_right" ] || e2e_fail "the prompt changed the line's width"
read -r top bottom <<<"$(screens "$defaults" band 0)"
prompt=$(screens "$waiting" count bright "$top" $((bottom + 1)))
key=$(screens "$defaults" count bright "$top" $((bottom + 1)))
[ $((prompt - key)) -gt 200 ] || e2e_fail "the prompt line ($prompt pixels) is not much more than with \"Left\" ($key)"

press Escape # cancels: the options as they were, still open
wait_differing cancelled "$defaults" 0 0 >/dev/null

press Down Return Left # "Turn right:" to Left, which "Turn left:" held: it takes Right
swapped="$(wait_differing swapped "$defaults" 1 $big)"
sleep 0.3
swapped="$(screenshot swapped)"
expect_eq "$(screens "$swapped" same-band "$defaults" 0)" no "\"Turn left:\" after the swap"
expect_eq "$(screens "$swapped" same-band "$defaults" 1)" no "\"Turn right:\" after the swap"
expect_eq "$(screens "$swapped" same-band "$defaults" 2)" yes "\"Accelerate:\" untouched"

press Escape # leaves the options: saved
wait_file_line "$cfg" "key_left = 83"
expect_file_contains "$cfg" "key_right = 82"
wait_lines menu_again 9 >/dev/null
press Escape
morli_wait_exit 30
expect_status 0
expect_file_contains "$cfg" "key_left = 83"
expect_file_contains "$cfg" "key_right = 82"
e2e_pass
