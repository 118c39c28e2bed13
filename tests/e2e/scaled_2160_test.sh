# Full screen on a 3840x2160 desktop: the picture at 4x, centred; menus, file selector and mouse.
# Runs alone: screenshots of the big desktop take the whole machine.
# labels: timing tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/scaled_display.sh"
e2e_init "$@" 3840x2160
scaled_display_test 3840x2160 4
