// The display edge: the game draws its 640x480 8-bit picture into the library's `screen` as it
// always has; here that picture is shown on the real display, scaled by a whole number k (every
// pixel a k x k block), centred on black, at most once per refresh of that display. Nothing else
// knows the real display's size or rate.
#pragma once

constexpr int picture_width = 640;
constexpr int picture_height = 480;
constexpr int highest_scale = 8;

// Full screen at the desktop's size: the largest k that fits, at most `asked` when asked is 1-8.
// 0 when the desktop cannot hold even the 640x480 picture.
int full_screen_factor(int desktop_w, int desktop_h, int asked);
// A window: the largest k whose window fits in 90% of the desktop's width and height (room for a
// title bar and panels), at most `asked` when asked is 1-8; never below 1.
int window_factor(int desktop_w, int desktop_h, int asked);

// Where the picture k times its size lies, centred on a screen of screen_w x screen_h: its top
// left corner there (negative where the screen is the smaller), and the picture pixel under a
// screen pixel, held to the picture.
struct picture_place {
  int left = 0, top = 0, k = 1;
};
picture_place centred_picture(int screen_w, int screen_h, int k);
void picture_pixel_at(const picture_place& p, int screen_x, int screen_y, int* x, int* y);

// The library's set_gfx_mode, or a stand-in for tests.
using display_mode_fn = int (*)(int card, int w, int h, int virtual_w, int virtual_h);

// Sets a mode at the desktop's own size (full screen) or a window k times the picture, in the
// desktop's colour depth, and points `screen` at a 640x480 8-bit picture that is shown from now on:
// scaled by the X server where it can (RENDER), else by the game. Reads the display's refresh
// rate. MORLI_DEBUG_DISPLAY=1 names the path taken on standard error.
// False, with nothing set, when the desktop size is unknown or the mode cannot be set.
bool open_scaled_display(bool windowed, int asked_scale, display_mode_fn set_mode);

// Gives the library its own screen back and lets go of the bitmaps and the server's picture of
// this display; call before any mode change or shutdown. Safe to call more than once.
void close_display();

// F11 in every screen that takes it (the menus, the tables, watching): the program's way of
// switching between window and full screen, set by its start-up. Nothing without one.
void set_window_mode_toggle(void (*toggle)());
void toggle_window_mode();

// Shows the picture now if it or the palette changed since it was last shown. Only the program's
// own thread draws and shows, so it is never shown half drawn by another thread; the library's
// dialogs have theirs shown by the pass of their loop (through its mouse hooks).
void present_display();

// For code that draws for a while without presenting (the "Preparing..." bar, the crash screen):
// present_display, unless the picture was looked at less than `every_ms` ago.
void refresh_display(int every_ms = 10);

// A loop has just made a step: whether to draw it and present it. At most one step per refresh
// of the display is, the newest before each refresh; every step is when no display is open
// here (a test's bitmap, the plain 640x480 screen).
bool display_shows_step();

int display_factor(); // k; 1 when the picture is the screen itself

// Where the real pointer is on the picture (clamped to it).
void display_mouse_position(int* x, int* y);

// The desktop's pointer over the picture: shown in menus and dialogs, hidden in play.
void show_pointer(bool shown);

// Shows what changed, then rests a few milliseconds, never more than most_ms: what a menu does
// while nothing happens.
void display_idle(int most_ms);
