// The display the game runs on, as "Run in a window" has it: opened at start-up and switched
// between window and full screen while the game runs (F11, the options), with everything built
// on it made anew.
#pragma once

struct window_icon;

// Opens the display in a window or full screen (at the desktop's size, scaled; else a plain
// 640x480 mode), titles it and gives it `icon` (kept for later switches), and watches its focus
// and close button. A fatal error when no mode can be set. Hands F11 its switch
// (switch_window_mode).
void open_game_display(bool windowed, const window_icon* icon);

// Whether the display is a window now.
bool display_windowed();

// Switches the display to a window or full screen when it is not that already, keeping what it
// shows, and keeps the choice in the settings ("windowed", saved at once, its options line shown
// anew while it is up). When the new mode cannot be set the old one comes back and the setting
// stays; when neither can be, a fatal error. True when the display is as asked. Nothing happens
// before open_game_display (a test's run).
bool set_window_mode(bool windowed);

// F11: a window becomes full screen, full screen a window.
void switch_window_mode();
