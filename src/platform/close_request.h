// The desktop asking the program to end: the window's close button, a taskbar's "Close", a
// session that logs out. The library reports it on its own thread; the menus and the game loop
// look at a flag.
#pragma once

// Asks the library to report close requests instead of ignoring them. Once, after the screen
// mode is set. False when the platform cannot report them.
bool watch_close_button();

// True from a close request until forget_close_request(): every screen leaves while it is set.
bool close_requested();
void forget_close_request(); // the player chose to stay

// What the library calls, on its own thread; tests call it directly. Wakes a resting menu.
void note_close_request();
