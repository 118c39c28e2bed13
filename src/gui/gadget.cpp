// The gadget base class: size policy, placement, looks, clicks, focus and the close chain.
#include "gui/gadget.h"

#include "gui/dialog.h"
#include "gui/menu_sounds.h"

namespace {

// Size along one axis from the box, the fixed size and the limits. The maximum is tested
// first, so when max < min a large box yields max.
int settle_size(int fixed, int box, int lo, int hi) {
  // A fixed size other than 0 wins even over the limits. Otherwise, with limits 20 to 100, a box
  // of 150 gives 100, 60 gives 60 and 5 gives 20, larger than the box.
  if (fixed != 0) return fixed;
  if (box > hi) return hi;
  if (box >= lo) return box;
  return lo;
}

// The golden section as 16-bit fractions: 25033 / 65536 and 40503 / 65536.
constexpr long long golden_near = 25033;
// The two add up to 65536, so the positions mirror each other: 100 free pixels give 38 and 61
// after truncation. long long keeps the product from overflowing int.
constexpr long long golden_far = 40503;

}  // namespace

int align_offset(int code, int free_space, bool* moved) {
  *moved = true;
  switch (code) {
    case G_ALIGN_CENTRE: return free_space / 2;
    case G_ALIGN_LEFT: return 0;
    case G_ALIGN_RIGHT: return free_space;
    case G_ALIGN_GOLDEN_NEAR: return static_cast<int>(free_space * golden_near / 65536);
    case G_ALIGN_GOLDEN_FAR: return static_cast<int>(free_space * golden_far / 65536);
    // An unlisted code reports moved as false, and place then keeps the coordinate it had.
    default: *moved = false; return 0;
  }
}

g_gadget::~g_gadget() { dialog_run_free(this); }

void g_gadget::set_parent(g_gadget* new_parent) { parent = new_parent; }

void g_gadget::measure() {
  // The bare gadget is just its border; g_virtual::measure adds its content on top of these
  // values.
  min_w = max_w = insets_w();
  min_h = max_h = insets_h();
}

void g_gadget::arrange(int, int) {}

void g_gadget::draw_frame(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  int x2 = dx + dw - 1, y2 = dy + dh - 1;
  // The order sets the priority: pressed hides focus, and focus hides the enabled or disabled
  // look.
  if (flags & G_PRESSED) frame->paint_pressed(bmp, dx, dy, x2, y2);
  else if (flags & G_FOCUS) frame->paint_focused(bmp, dx, dy, x2, y2);
  else if (flags & G_ENABLED) frame->paint_normal(bmp, dx, dy, x2, y2);
  else frame->paint_disabled(bmp, dx, dy, x2, y2);
}

void g_gadget::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) { draw_frame(bmp, dx, dy, dw, dh); }

bool g_gadget::key(int, int) { return false; } // Escape, Enter and Tab are the dialog's

bool g_gadget::mouse_down(int, int, int, int) {
  if (!(flags & G_CLICKABLE)) return false;
  set_flags(G_PRESSED);
  // captured outlasts G_PRESSED: leaving the gadget clears the flag and coming back restores it,
  // until the release.
  captured = true;
  redraw();
  return true;
}

bool g_gadget::mouse_up(int, int, int buttons, int released) {
  if (!(flags & G_CLICKABLE)) return false;
  // Nothing happens until the last button is up. If the pointer has left by then, G_PRESSED is
  // clear and the click is dropped.
  if (buttons == 0) {
    if (flags & G_PRESSED) {
      clear_flags(G_PRESSED);
      // The gadget must survive activate, as its members are still used afterwards.
      activate((released & G_BUTTON_RIGHT) ? G_ACTIVATE_RIGHT : G_ACTIVATE_LEFT);
      redraw();
    }
    captured = false;
  }
  return true;
}

void g_gadget::mouse_move(int, int) {}

void g_gadget::mouse_enter(int, int) {
  if (!captured) return;
  set_flags(G_PRESSED);
  redraw();
}

void g_gadget::mouse_leave(int, int) {
  if (!captured) return;
  clear_flags(G_PRESSED);
  redraw();
}

void g_gadget::activate(int) {
  // Code 0 marks a gadget that closes nothing when activated.
  if (code == 0) return;
  play_menu_choice();
  close(code);
}

bool g_gadget::can_focus() { return (flags & G_ENABLED) != 0; }

bool g_gadget::can_unfocus() { return !captured; }

void g_gadget::focus_gained() {
  set_flags(G_FOCUS);
  redraw();
}

void g_gadget::focus_lost() {
  clear_flags(G_FOCUS);
  redraw();
}

void g_gadget::focus_enter(int) {}

void g_gadget::redraw() {
  // Climbs to the nearest ancestor with a run and flags that one; with neither run nor parent the
  // request is lost.
  if (run) set_flags(G_REDRAW);
  else if (parent) parent->redraw();
}

void g_gadget::close(int result) {
  // Just stores the result, so a later close overwrites an earlier one.
  if (run) run->code = result;
  else if (parent) parent->close(result);
}

void g_gadget::place(int box_x, int box_y, int box_w, int box_h) {
  // Needs the limits from measure. The size comes first because alignment shares out what is left:
  // a width of 40 in a box of 100 at x 10, aligned right, lands at 70.
  w = settle_size(fixed_w, box_w, min_w, max_w);
  h = settle_size(fixed_h, box_h, min_h, max_h);
  bool moved;
  // The low four bits of align place it horizontally, the next four vertically.
  int offset = align_offset(align & 15, box_w - w, &moved);
  if (moved) x = box_x + offset;
  offset = align_offset((align >> 4) & 15, box_h - h, &moved);
  if (moved) y = box_y + offset;
  arrange(w, h);
}
