// Menus: one column of items walked with the arrow keys (which wrap) and Tab (which does not).
#pragma once

#include "gui/gridgroup.h"

class m_menu : public g_gridgroup {
public:
  m_menu();
  explicit m_menu(g_gadget** null_terminated);
  // m_menu(a, b, ..., nullptr): the items up to the first null one.
  template <class... More>
  explicit m_menu(g_gadget* first, More... more) : m_menu() {
    g_gadget* all[] = {first, static_cast<g_gadget*>(more)..., nullptr};
    add_all(all);
  }

  void measure() override; // always exactly its minimum size
  bool key(int ascii, int scancode) override;

  // The game's menus sit in the middle of the screen and are worked with the keyboard only.
  void centre_for_keyboard() {
    align = g_align(G_ALIGN_CENTRE, G_ALIGN_CENTRE);
    set_flags(G_NOMOUSE);
  }
};
