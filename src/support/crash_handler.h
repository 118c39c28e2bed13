// Fatal errors and the crash screen: tell the player what went wrong, then end with exit code 666.
#pragma once

constexpr int fatal_exit_code = 666; // the shell sees it modulo 256, as 154

// Draws the crash screen for a message; set by install_crash_handler.
using crash_screen_routine = void (*)(const char* message);
extern crash_screen_routine crash_screen_fn;

// Sets crash_screen_fn (crash_screen when null) and installs the crash signal handlers, which
// show their message with the crash message program beside this one (platform/crash_signals.h).
void install_crash_handler(crash_screen_routine routine);

// With a screen and a crash screen routine: the crash screen; otherwise a message box (or stderr)
// with "Software failure!\nGuru Meditation: <message>\n". Then shuts the library down and exits 666.
[[noreturn]] void fatal_error(const char* message);

// The same end for a failure the player is told of in the library's alert box: two lines and
// one button, then the library shut down and exit code 666.
[[noreturn]] void fatal_error(const char* line1, const char* line2, const char* button);

// Slides the screen's picture down, draws a black bar with a blinking red frame and the message,
// and waits until every key and mouse button has been released once and then one is pressed.
void crash_screen(const char* message);
