// do_dialog: open (measure, place, save the background, focus), step until closed, restore.
#include "gui/dialog.h"

#include <algorithm>

#include "gui/dialog_timer.h"
#include "gui/input.h"
#include "platform/close_request.h"

unsigned char key_snapshot[KEY41_MAX];

namespace {

g_gadget* innermost_dialog = nullptr;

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

// One pass of the loop: at most one key, then the mouse, then a repaint if one was asked for.
int input_step(g_gadget* root) {
  gui_input& input = current_gui_input();
  dialog_run* r = root->run;
  r->code = 0; // before the mouse read, so that a test source may close from there
  int mx, my, buttons;
  input.read_mouse(&mx, &my, &buttons);

  int k = poll_key();
  if (k != 0) root->key(k & 255, k >> 8);

  if (!root->has_flags(G_NOMOUSE)) {
    if (buttons != r->last_buttons) {
      int pressed = buttons & ~r->last_buttons;
      if (pressed) root->mouse_down(mx - root->x, my - root->y, buttons, pressed);
      int released = r->last_buttons & ~buttons;
      if (released) root->mouse_up(mx - root->x, my - root->y, buttons, released);
    }
    if (mx != r->last_x || my != r->last_y) root->mouse_move(mx - root->x, my - root->y);
    r->last_x = mx;
    r->last_y = my;
    r->last_buttons = buttons;
  }

  fire_due_timers(); // a caret's blink, a line shown for a moment, a notice closing by itself
  // Every screen leaves at once, whatever it was doing: the program is asked to end.
  if (close_requested()) r->code = DIALOG_QUIT;

  if (root->has_flags(G_REDRAW)) repaint(root);
  return r->code;
}

}  // namespace

BITMAP* dialog_screen() { return screen; }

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
  gui_input& input = current_gui_input();
  int sw, sh;
  screen_size(&sw, &sh);
  root->measure();
  root->place(x, y, sw, sh);
  snapshot_keys();
  input.clear_keys();

  BITMAP* scr = dialog_screen();
  dialog_run* r = new dialog_run;
  if (root->w > 0 && root->h > 0) {
    r->buffer = create_bitmap(root->w, root->h);
    r->background = create_bitmap(root->w, root->h);
  }
  input.mouse_position(&r->last_x, &r->last_y);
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
  while ((result = input_step(root)) == 0) input.idle();
  innermost_dialog = outer;

  root->focus_lost();
  scare_mouse();
  blit(r->background, scr, 0, 0, root->x, root->y, root->w, root->h);
  unscare_mouse();
  dialog_run_free(root);
  return result;
}

void snapshot_keys() {
  for (int c = 0; c < KEY41_MAX; ++c) key_snapshot[c] = key_down(c) ? 1 : 0;
}

int poll_key() {
  gui_input& input = current_gui_input();
  if (input.key_waiting()) return input.read_key();
  int seen = 0;
  for (int c = 0; c < KEY41_MAX; ++c) {
    unsigned char now = key_down(c) ? 1 : 0;
    if (now != key_snapshot[c]) {
      key_snapshot[c] = now;
      seen = now ? c : -c;
    }
  }
  return seen >= KEY41_MODIFIERS ? seen << 8 : 0;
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
