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
  void focus_enter(int direction) override; // on first_focus when it can take the focus
  void focus_lost() override;               // remembers the line that had the focus

  // Where the focus starts when the menu opens (or is entered): this line when it can take the
  // focus, else the first line that can. Not owned; null for the first line.
  g_gadget* first_focus = nullptr;
  // The line that had the focus when the menu last lost it (closed), or null: a caller that
  // opens the menu again sets first_focus to it, so the player finds the line they left.
  g_gadget* left_focus = nullptr;

  // The game's menus sit in the middle of the screen and are worked with the keyboard only.
  void centre_for_keyboard() {
    align = g_align(G_ALIGN_CENTRE, G_ALIGN_CENTRE);
    set_flags(G_NOMOUSE);
  }
};
