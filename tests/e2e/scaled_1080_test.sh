# Full screen on a 1920x1080 desktop: the picture at 2x, centred; menus, file selector and mouse.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program_waits.sh"
source "$(dirname "$0")/scaled_display.sh"
e2e_init "$@" 1920x1080
scaled_display_test 1920x1080 2
