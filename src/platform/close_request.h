// The desktop asking the program to end: the window's close button, a taskbar's "Close", a
// session that logs out; and the end signals (platform/end_signals.h), which ask without
// waiting for an answer. The library reports the close button on its own thread; the menus and
// the game loop look at a flag.
#pragma once

// Asks the library to report close requests instead of ignoring them. Once, after the screen
// mode is set (again after each new one). False when the platform cannot report them.
bool watch_close_button();

// True from a close request until forget_close_request(), and for good once an end signal came:
// every screen leaves while it is set.
bool close_requested();
// The program must end without asking anything: SIGTERM, SIGINT or SIGHUP came.
bool must_end();
void forget_close_request(); // the player chose to stay (an end signal is never forgotten)

// What the library calls, on its own thread; tests call it directly. Wakes a resting menu.
void note_close_request();
