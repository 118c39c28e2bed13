// The modal dialog loop, the one door through which its events reach the gadgets, and clip
// saving.
#pragma once

#include <allegro.h>

#include "gui/gadget.h"
#include "platform/keys.h"

// What a root gadget holds while it runs as a dialog.
struct dialog_run {
  BITMAP* background = nullptr; // the screen area under the dialog, taken when it opened
  BITMAP* buffer = nullptr;     // off-screen drawing buffer of the dialog's size
  int code = 0;                 // closing code of the current step; 0 = keep running
  int last_x = 0, last_y = 0;   // mouse position seen by the previous step
  int last_buttons = 0;         // mouse buttons seen by the previous step
};

// Codes do_dialog returns besides the callers' own nonzero codes.
constexpr int DIALOG_ESCAPE = -1;
constexpr int DIALOG_CANNOT_OPEN = -2;
constexpr int DIALOG_QUIT = -3; // the desktop asked the program to end (platform/close_request.h)

// Runs root modally in the box at (x, y) of the screen's size; returns the closing code,
// -1 for Escape, -2 when it cannot open (no bitmaps, or the root cannot take the focus), -3 when
// a close request is pending (then it does not open, or closes within a step).
int do_dialog(g_gadget* root, int x, int y);

// Where dialogs draw: always the library's screen (a memory bitmap in display-free runs).
BITMAP* dialog_screen();

// The root of the innermost dialog running now, or null: lets a test driver tell which screen
// the program shows.
g_gadget* running_dialog();

// An event for a dialog's gadgets, made by the dialog loop from its input frame.
struct g_event {
  enum kind_t { key, mouse_down, mouse_up, mouse_move };
  kind_t kind = key;
  int code = 0;      // key: the game's key code
  int ascii = 0;     // key: its character, 0 for none
  int modifiers = 0; // key: key_mod_* held with it
  int x = 0, y = 0;  // mouse: the pointer in the root's coordinates
  int buttons = 0;   // mouse: the buttons held now
  int changed = 0;   // mouse_down, mouse_up: the buttons pressed or released
};

// The one door of every event into the tree under `root`. A key goes to the gadget with the
// focus first, then to each group around it out to the root (each gadget's own keys, through
// key()); one that none of them takes is handled here, once: Escape closes the dialog with
// DIALOG_ESCAPE, Enter activates the gadget with the focus (the root without one), Tab moves the
// focus on (Shift+Tab back) in the innermost group that can without wrapping, F11 switches
// between window and full screen (platform/display.h) and the dialog goes on. The mouse goes to
// the root, whose groups route it. True when the event was used.
bool dialog_event(g_gadget* root, const g_event& e);

// Frees a gadget's run record and its bitmaps, if it has one.
void dialog_run_free(g_gadget* root);

// Remembers a bitmap's clip rectangle so that children can be clipped inside it.
class clip_saver {
public:
  int cl, ct, cr, cb; // the saved rectangle, inclusive
  BITMAP* bmp;

  explicit clip_saver(BITMAP* bitmap);
  void clip_to(int x1, int y1, int x2, int y2); // the intersection with the saved rectangle
  void clip_to_box(int x, int y, int w, int h);
  void restore();                               // callers restore when done
};
