// Group behaviour: clipped drawing of children, focus routing and travel, hover tracking.
#include "gui/group.h"

#include "gui/dialog.h"

namespace {
// Keeps at most one focused child and one hovered child per group, and passes drawing and mouse
// input down to the children. Child positions are relative to the group, so drawing adds them and
// mouse handling subtracts them. Clicks, pointer moves and keyboard travel change the focus
// through set_focus, which may refuse and leave it where it was.
g_gadget* as_gadget(node* n) { return static_cast<g_gadget*>(n); }
}  // namespace

void g_group::add(g_gadget* child) {
  append(&children, child);
  child->set_parent(this);
}

void g_group::add_all(g_gadget** list) {
  for (; *list; ++list) add(*list);
}

// The right and bottom edges are exclusive: a child with x 10 and w 5 takes 10 to 14, so
// neighbours that touch never share a point.
g_gadget* g_group::hit(int px, int py) {
  node_iterator<g_gadget> it(&children);
  while (g_gadget* c = it.next())
    if (c->x <= px && px < c->x + c->w && c->y <= py && py < c->y + c->h) return c;
  return nullptr;
}

bool g_group::set_focus(g_gadget* c) {
  if (c == focus) return true;
  // While captured is set the focus can't move, not even to null.
  if (captured) return false;
  if (c && !c->can_focus()) return false;
  if (focus) {
    if (!focus->can_unfocus()) return false;
    focus->focus_lost();
  }
  if (c) c->focus_gained();
  focus = c;
  return true;
}

// The list is a ring through its head, which ends each walk. With wrap, the second loop can come
// back to the focused child, for which set_focus returns true at once.
bool g_group::focus_next(bool wrap) {
  if (focus) {
    for (node* n = focus->next; n != &children; n = n->next)
      if (set_focus(as_gadget(n))) return true;
    if (!wrap) return false;
  }
  for (node* n = children.next; n != &children; n = n->next)
    if (set_focus(as_gadget(n))) return true;
  return false;
}

bool g_group::focus_prev(bool wrap) {
  if (focus) {
    for (node* n = focus->prev; n != &children; n = n->prev)
      if (set_focus(as_gadget(n))) return true;
    if (!wrap) return false;
  }
  for (node* n = children.prev; n != &children; n = n->prev)
    if (set_focus(as_gadget(n))) return true;
  return false;
}

void g_group::measure() {
  g_gadget::measure();
  node_iterator<g_gadget> it(&children);
  while (g_gadget* c = it.next()) c->measure();
}

void g_group::arrange(int, int) { focus = hover = nullptr; }

void g_group::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  clip_saver clip(bmp);
  node_iterator<g_gadget> it(&children);
  while (g_gadget* c = it.next()) {
    clip.clip_to_box(dx + c->x, dy + c->y, c->w, c->h);
    c->draw(bmp, dx + c->x, dy + c->y, c->w, c->h);
  }
  clip.restore();
}

bool g_group::mouse_down(int mx, int my, int buttons, int pressed) {
  // A press on empty space asks for no focus; if that is refused, the old child still gets the
  // press.
  set_focus(hit(mx, my));
  if (focus) return focus->mouse_down(mx - focus->x, my - focus->y, buttons, pressed);
  return g_gadget::mouse_down(mx, my, buttons, pressed);
}

bool g_group::mouse_up(int mx, int my, int buttons, int released) {
  // The release goes to the focused child before the focus follows the pointer.
  bool handled = focus ? focus->mouse_up(mx - focus->x, my - focus->y, buttons, released)
                       : g_gadget::mouse_up(mx, my, buttons, released);
  set_focus(hit(mx, my));
  return handled;
}

void g_group::mouse_move(int mx, int my) {
  node_iterator<g_gadget> it(&children);
  while (g_gadget* c = it.next()) c->mouse_move(mx - c->x, my - c->y);
  g_gadget* c = hit(mx, my);
  if (c != hover) {
    if (hover) hover->mouse_leave(mx - hover->x, my - hover->y);
    if (c) c->mouse_enter(mx - c->x, my - c->y);
    hover = c;
  }
  if (flags & G_FOCUS) {
    // A child that refuses the focus leaves none focused, if the old one lets go.
    if (!set_focus(c)) set_focus(nullptr);
  }
}

bool g_group::can_focus() { return (flags & G_ENABLED) != 0; }

bool g_group::can_unfocus() { return focus ? focus->can_unfocus() : !captured; }

void g_group::focus_gained() {
  set_flags(G_FOCUS);
  redraw();
  if (focus) focus->focus_gained();
}

void g_group::focus_lost() {
  clear_flags(G_FOCUS);
  redraw();
  if (focus) focus->focus_lost();
  focus = nullptr;
}

void g_group::focus_enter(int direction) {
  // Clearing first makes travel start at the first or last child.
  if (!set_focus(nullptr)) return;
  if (direction == G_BACKWARD) focus_prev(false);
  else focus_next(false);
}
