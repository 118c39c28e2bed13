// The library's keyboard buffer and mouse as the toolkit's input source.
#include "gui/input.h"

#include <allegro.h>

#include <climits>

#include "gui/dialog_timer.h"
#include "gui/test_seams.h"
#include "platform/display.h"
#include "platform/keys.h"

namespace {
gui_input library_input;
}  // namespace

bool gui_input::key_waiting() { return keypressed(); }

int gui_input::read_key() {
  // The game's text is 8-bit Latin-1: a character beyond it (the euro sign, say) would reach us
  // from readkey() cut to its low byte, a different letter. It comes as the mark for a character
  // the fonts cannot draw instead.
  int scancode = 0;
  int c = ureadkey(&scancode);
  if (c > 0xFF) c = key_char_undrawable;
  if (c < 0) c = 0;
  return readkey_value_from_library((scancode << 8) | c);
}

void gui_input::clear_keys() { clear_keybuf(); }

bool gui_input::shift_held() { return (key_shifts & KB_SHIFT_FLAG) != 0; }

void gui_input::mouse_position(int* x, int* y) { display_mouse_position(x, y); }

void gui_input::read_mouse(int* x, int* y, int* buttons) {
  if (mouse_needs_poll()) poll_mouse();
  display_mouse_position(x, y);
  *buttons = mouse_b;
}

// Never past a dialog timer: a blinking caret is drawn on time, and only then.
void gui_input::idle() { display_idle(ms_until_next_timer(INT_MAX)); }

int scripted_gui_input::read_key() {
  const int k = pending_;
  pending_ = 0;
  return k;
}

void scripted_gui_input::read_mouse(int* x, int* y, int* buttons) {
  *x = *y = *buttons = 0;
  step();
}

gui_input& current_gui_input() {
  gui_input* const source = gui_seams().input;
  return source ? *source : library_input;
}
