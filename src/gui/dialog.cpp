// do_dialog: open (measure, place, save the background, focus), step until closed, restore; and
// the one door through which the steps' events reach the gadgets.
#include "gui/dialog.h"

#include <algorithm>
#include <climits>

#include "gui/dialog_timer.h"
#include "gui/group.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/input_frame.h"

namespace {

g_gadget* innermost_dialog = nullptr;
int handed_modifiers = 0; // of the key being handed to a gadget now

// The gadgets that hold the focus, from the root down: the root, the child of it with the
// focus, that one's, and so on. How many.
constexpr int deepest_focus = 32;
int focus_chain(g_gadget* root, g_gadget** chain) {
  int n = 0;
  for (g_gadget* g = root; g && n < deepest_focus;) {
    chain[n++] = g;
    auto* group = dynamic_cast<g_group*>(g);
    g = group ? group->focus : nullptr;
  }
  return n;
}

// Tab in one group: the focus to its next (or previous) child, which is entered from that side.
bool travel(g_gadget* g, bool backward) {
  auto* group = dynamic_cast<g_group*>(g);
  if (!group || !(backward ? group->focus_prev(false) : group->focus_next(false))) return false;
  if (group->focus) group->focus->focus_enter(backward ? G_BACKWARD : G_FORWARD);
  return true;
}

bool key_event(g_gadget* root, const g_event& e) {
  g_gadget* chain[deepest_focus];
  const int n = focus_chain(root, chain);
  const int outer = handed_modifiers; // a key may open a dialog of its own, which hands others
  handed_modifiers = e.modifiers;
  bool used = false;
  for (int i = n - 1; i >= 0 && !used; --i) used = chain[i]->key(e.ascii, e.code);
  handed_modifiers = outer;
  if (used) return true;
  switch (e.code) {
    case KEY_ESC: root->close(DIALOG_ESCAPE); return true;
    case KEY_F11: toggle_window_mode(); return true; // the dialog goes on, on the new display
    case KEY_ENTER: chain[n - 1]->activate(G_ACTIVATE_ENTER); return true;
    case KEY_TAB:
      for (int i = n - 1; i >= 0; --i)
        if (travel(chain[i], (e.modifiers & key_mod_shift) != 0)) return true;
      return false;
    default: return false;
  }
}

// The picture's size: the real display may be larger, but the game draws at 640x480.
void screen_size(int* w, int* h) {
  *w = screen ? screen->w : 0;
  *h = screen ? screen->h : 0;
}

void repaint(g_gadget* root) {
  dialog_run* r = root->run;
  blit(r->background, r->buffer, 0, 0, 0, 0, root->w, root->h);
  root->draw(r->buffer, 0, 0, root->w, root->h);
  scare_mouse();
  blit(r->buffer, dialog_screen(), 0, 0, root->x, root->y, root->w, root->h);
  unscare_mouse();
  root->clear_flags(G_REDRAW);
}

// The frame's presses, oldest first, until one closes the dialog: the rest wait for the next
// frame (the dialog that follows forgets them as it opens). A press that opens a dialog of its
// own has the rest forgotten there.
void hand_out_presses(g_gadget* root, const input_frame& in) {
  const unsigned epoch = presses_epoch();
  for (int i = 0; i < in.press_count; ++i) {
    if (presses_epoch() != epoch) return;
    if (root->run->code != 0) {
      unread_presses(in.presses + i, in.press_count - i);
      return;
    }
    g_event e;
    e.code = in.presses[i].code;
    e.ascii = in.presses[i].character;
    e.modifiers = in.presses[i].modifiers;
    dialog_event(root, e);
  }
}

void mouse_events(g_gadget* root, const input_frame& in) {
  dialog_run* r = root->run;
  g_event e;
  e.x = in.mouse_x - root->x;
  e.y = in.mouse_y - root->y;
  e.buttons = in.mouse_buttons;
  if (e.buttons != r->last_buttons) {
    e.kind = g_event::mouse_down;
    e.changed = e.buttons & ~r->last_buttons;
    if (e.changed) dialog_event(root, e);
    e.kind = g_event::mouse_up;
    e.changed = r->last_buttons & ~e.buttons;
    if (e.changed) dialog_event(root, e);
  }
  e.kind = g_event::mouse_move;
  if (in.mouse_x != r->last_x || in.mouse_y != r->last_y) dialog_event(root, e);
  r->last_x = in.mouse_x;
  r->last_y = in.mouse_y;
  r->last_buttons = in.mouse_buttons;
}

// One pass of the loop: its input frame's presses, then the mouse, then a repaint if one was
// asked for.
int input_step(g_gadget* root) {
  dialog_run* r = root->run;
  r->code = 0; // before the frame is made, so that a test source may close from there
  // A copy: a dialog opened by one of its presses makes frames of its own.
  const input_frame in = next_input_frame();
  hand_out_presses(root, in);
  if (!root->has_flags(G_NOMOUSE)) mouse_events(root, in);

  fire_due_timers(); // a caret's blink, a line shown for a moment, a notice closing by itself
  // Every screen leaves at once, whatever it was doing: the program is asked to end.
  if (in.close_requested) r->code = DIALOG_QUIT;

  if (root->has_flags(G_REDRAW)) repaint(root);
  return r->code;
}

}  // namespace

BITMAP* dialog_screen() { return screen; }

bool dialog_event(g_gadget* root, const g_event& e) {
  switch (e.kind) {
    case g_event::key: return key_event(root, e);
    case g_event::mouse_down: return root->mouse_down(e.x, e.y, e.buttons, e.changed);
    case g_event::mouse_up: return root->mouse_up(e.x, e.y, e.buttons, e.changed);
    case g_event::mouse_move: root->mouse_move(e.x, e.y); return true;
  }
  return false;
}

int key_modifiers() { return handed_modifiers; }

g_gadget* running_dialog() { return innermost_dialog; }

void dialog_run_free(g_gadget* root) {
  dialog_run* r = root->run;
  if (!r) return;
  if (r->buffer) destroy_bitmap(r->buffer);
  if (r->background) destroy_bitmap(r->background);
  delete r;
  root->run = nullptr;
}

int do_dialog(g_gadget* root, int x, int y) {
  if (close_requested()) return DIALOG_QUIT; // not even shown: the screens are being left
  int sw, sh;
  screen_size(&sw, &sh);
  root->measure();
  root->place(x, y, sw, sh);
  forget_presses(); // typed before the dialog was there: not meant for it

  BITMAP* scr = dialog_screen();
  dialog_run* r = new dialog_run;
  if (root->w > 0 && root->h > 0) {
    r->buffer = create_bitmap(root->w, root->h);
    r->background = create_bitmap(root->w, root->h);
  }
  pointer_now(&r->last_x, &r->last_y);
  r->last_buttons = 0;
  root->run = r;

  bool open = false;
  if (r->buffer && r->background && scr) {
    scare_mouse();
    blit(scr, r->background, root->x, root->y, 0, 0, root->w, root->h);
    unscare_mouse();
    open = root->can_focus();
  }
  if (!open) {
    dialog_run_free(root);
    return DIALOG_CANNOT_OPEN;
  }
  root->focus_gained();
  root->focus_enter(G_FORWARD);

  g_gadget* outer = innermost_dialog; // a dialog opened from within another one
  innermost_dialog = root;
  int result;
  // Never past a dialog timer: a blinking caret is drawn on time, and only then.
  while ((result = input_step(root)) == 0) rest_for_input(ms_until_next_timer(INT_MAX));
  innermost_dialog = outer;

  root->focus_lost();
  scare_mouse();
  // The screen as it is now: F11 may have switched the display, and its screen with it.
  if ((scr = dialog_screen())) blit(r->background, scr, 0, 0, root->x, root->y, root->w, root->h);
  unscare_mouse();
  dialog_run_free(root);
  return result;
}

clip_saver::clip_saver(BITMAP* bitmap) : bmp(bitmap) { get_clip_rect(bitmap, &cl, &ct, &cr, &cb); }

void clip_saver::clip_to(int x1, int y1, int x2, int y2) {
  int left = std::max(x1, cl), top = std::max(y1, ct);
  int right = std::min(x2, cr), bottom = std::min(y2, cb);
  // The library clamps each edge into the bitmap on its own, so an empty rectangle beyond
  // the right edge would still let its last column through; this one is empty for sure.
  if (left > right || top > bottom) left = top = 0, right = bottom = -1;
  set_clip_rect(bmp, left, top, right, bottom);
}

void clip_saver::clip_to_box(int bx, int by, int bw, int bh) { clip_to(bx, by, bx + bw - 1, by + bh - 1); }

void clip_saver::restore() { set_clip_rect(bmp, cl, ct, cr, cb); }
