# Without a display the library cannot start: the Guru Meditation text goes to stderr, exit 666.
# labels: quick
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

morli_start_without_display
morli_wait_exit 15
expect_status 666
expect_file_contains "$E2E_DIR/stderr.txt" "Software failure!"
expect_file_contains "$E2E_DIR/stderr.txt" "Guru Meditation: allegro_init() failed"
e2e_pass
