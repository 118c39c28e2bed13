# Full screen on a 1920x1080 desktop: the picture at 2x, centred; menus, file selector and mouse.
# Runs alone: screenshots of the big desktop take the whole machine.
# labels: timing tsan
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/scaled_display.sh"
e2e_init "$@" 1920x1080
scaled_display_test 1920x1080 2
