// Menu layout and keys.
#include "gui/menu.h"

#include "gui/menu_sounds.h"

namespace {
bool ticked(bool moved) { // the focus moved: the menu says so with a soft tick
  if (moved) play_menu_move();
  return moved;
}
}  // namespace

m_menu::m_menu() : g_gridgroup(1, false, false) { vgap = 1; }

m_menu::m_menu(g_gadget** items) : m_menu() { add_all(items); }

void m_menu::measure() {
  g_gridgroup::measure();
  max_w = min_w;
  max_h = min_h;
}

void m_menu::focus_enter(int direction) {
  // If clearing the focus or giving it to first_focus fails, the grid group chooses by direction.
  if (first_focus && set_focus(nullptr) && set_focus(first_focus)) return;
  g_gridgroup::focus_enter(direction);
}

void m_menu::focus_lost() {
  // Saved before the base call, and only when non-null, so a loss with no line focused keeps the
  // earlier left_focus.
  if (focus) left_focus = focus;
  g_gridgroup::focus_lost();
}

bool m_menu::key(int ascii, int scancode) {
  // Up and Down move the focus only when the grid group leaves the key unhandled.
  if (g_gridgroup::key(ascii, scancode)) return true;
  if (scancode == KEY_UP) return ticked(focus_prev(true));
  if (scancode == KEY_DOWN) return ticked(focus_next(true));
  return false;
}
