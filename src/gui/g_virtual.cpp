// Scrolled views: a window onto content that may be larger than the gadget, moved by the arrows.
#include "gui/g_virtual.h"

#include <algorithm>
#include <climits>

#include "gui/dialog.h"

namespace {

// Shows part of some content inside a frame and translates gadget calls into content calls.
// measure and arrange settle the sizes; draw then shifts the content by the scroll position and
// clips it, while the mouse methods apply the opposite shift. The arrow keys move within limits
// derived from arrange's sizes, so arrange has to run first. The container fills in the content
// hooks by forwarding them, and the focus calls, to its child.
constexpr int shift_step_factor = 8; // a shifted arrow moves this many steps

} // namespace

void g_virtual::measure() {
  g_gadget::measure(); // the frame insets
  // Content limits stay separate from the gadget's own: the content minimum is not added to min_w,
  // which lets the view be smaller than what it shows.
  measure_content();
  // One visible pixel is the least a view can show.
  min_w += 1;
  min_h += 1;
  // INT_MAX is passed through untouched because adding the insets to it would overflow. With
  // insets of 4 + 4 and a content maximum of 100, max_w is 108.
  max_w = content_max_w == INT_MAX ? INT_MAX : max_w + content_max_w;
  max_h = content_max_h == INT_MAX ? INT_MAX : max_h + content_max_h;
}

void g_virtual::arrange(int width, int height) {
  view_w = width - frame->inset_left - frame->inset_right;
  view_h = height - frame->inset_top - frame->inset_bottom;
  // Content is never laid out smaller than the view, so the scroll limits used by key are not
  // negative. A view of 92 over a minimum of 300 gives content_w 300 and a furthest scroll_x of
  // 208.
  content_w = std::max(view_w, content_min_w);
  content_h = std::max(view_h, content_min_h);
  arrange_content(content_w, content_h);
}

void g_virtual::draw(BITMAP* bmp, int x, int y, int w, int h) {
  draw_frame(bmp, x, y, w, h);
  const int inner_x = x + frame->inset_left, inner_y = y + frame->inset_top;
  const int inner_w = w - frame->inset_left - frame->inset_right;
  const int inner_h = h - frame->inset_top - frame->inset_bottom;
  clip_saver saved(bmp);
  saved.clip_to_box(inner_x, inner_y, inner_w, inner_h);
  // The content gets its full size and a shifted origin; the clip box cuts off what falls outside
  // the view.
  draw_content(bmp, inner_x - scroll_x, inner_y - scroll_y, content_w, content_h, scroll_x,
               scroll_y, inner_w, inner_h);
  saved.restore();
}

bool g_virtual::key(int, int scancode) {
  const int step = (key_modifiers() & key_mod_shift) ? shift_step_factor * scroll_step : scroll_step;
  switch (scancode) {
  case KEY_LEFT: scroll_x = std::max(0, scroll_x - step); break;
  case KEY_RIGHT: scroll_x = std::min(scroll_x + step, content_w - view_w); break;
  case KEY_UP: scroll_y = std::max(0, scroll_y - step); break;
  case KEY_DOWN: scroll_y = std::min(scroll_y + step, content_h - view_h); break;
  default: return false;
  }
  redraw();
  return true;
}

bool g_virtual::mouse_down(int x, int y, int buttons, int pressed) {
  const int vx = x - frame->inset_left, vy = y - frame->inset_top;
  // Tested before the scroll is added, so a press on the frame cannot hit content hidden beneath
  // it.
  const bool in_view = vx >= 0 && vx < view_w && vy >= 0 && vy < view_h;
  if (in_view && content_mouse_down(vx + scroll_x, vy + scroll_y, buttons, pressed)) return true;
  return g_gadget::mouse_down(x, y, buttons, pressed);
}

bool g_virtual::mouse_up(int x, int y, int buttons, int released) {
  // No view test here, so content pressed earlier still hears of a release outside the view.
  const int cx = x - frame->inset_left + scroll_x, cy = y - frame->inset_top + scroll_y;
  if (content_mouse_up(cx, cy, buttons, released)) return true;
  return g_gadget::mouse_up(x, y, buttons, released);
}

void g_virtual::mouse_move(int x, int y) {
  content_mouse_move(x - frame->inset_left + scroll_x, y - frame->inset_top + scroll_y);
}

void g_virtual::measure_content() {}
void g_virtual::arrange_content(int, int) {}
void g_virtual::draw_content(BITMAP*, int, int, int, int, int, int, int, int) {}
bool g_virtual::content_mouse_down(int, int, int, int) { return false; }
bool g_virtual::content_mouse_up(int, int, int, int) { return false; }
void g_virtual::content_mouse_move(int, int) {}

g_container::g_container(g_gadget* content) { set_child(content); }

g_container::~g_container() { delete child; }

void g_container::set_child(g_gadget* content) {
  // Without this test, setting the same child again would delete it and keep a dangling pointer.
  if (content == child) return;
  delete child;
  child = content;
  // The parent link lets the child's redraw and close climb through this container.
  if (child) child->set_parent(this);
}

void g_container::measure_content() {
  if (!child) {
    content_min_w = content_min_h = content_max_w = content_max_h = 0;
    return;
  }
  child->measure();
  content_min_w = child->min_w;
  content_min_h = child->min_h;
  content_max_w = child->max_w;
  content_max_h = child->max_h;
}

void g_container::arrange_content(int w, int h) {
  // Calls arrange rather than place, so the child's fixed size and alignment are not consulted
  // here.
  if (child) child->arrange(w, h);
}

void g_container::draw_content(BITMAP* bmp, int x, int y, int w, int h, int, int, int, int) {
  if (child) child->draw(bmp, x, y, w, h);
}

bool g_container::content_mouse_down(int x, int y, int buttons, int pressed) {
  return child && child->mouse_down(x, y, buttons, pressed);
}

bool g_container::content_mouse_up(int x, int y, int buttons, int released) {
  return child && child->mouse_up(x, y, buttons, released);
}

void g_container::content_mouse_move(int x, int y) {
  if (child) child->mouse_move(x, y);
}

bool g_container::can_focus() { return child && child->can_focus(); }
// An empty container refuses the focus but never blocks its leaving.
bool g_container::can_unfocus() { return !child || child->can_unfocus(); }

void g_container::focus_gained() {
  if (child) child->focus_gained();
}

void g_container::focus_lost() {
  if (child) child->focus_lost();
}

void g_container::focus_enter(int direction) {
  if (child) child->focus_enter(direction);
}
