// Groups: gadgets that hold children, route the mouse to them and move the keyboard focus (keys
// reach the child with the focus through dialog_event).
#pragma once

#include "gui/gadget.h"

class g_group : public g_gadget {
public:
  list_head children;        // in the order added; owned
  g_gadget* focus = nullptr; // the child with the keyboard focus within this group
  g_gadget* hover = nullptr; // the child under the mouse pointer

  g_group() = default;
  ~g_group() override = default; // the children's list head deletes them

  void add(g_gadget* child);
  void add_all(g_gadget** null_terminated);
  // add(a, b, ..., nullptr): adds each argument up to the first null one.
  template <class... More>
  void add(g_gadget* first, g_gadget* second, More... more) {
    g_gadget* all[] = {first, second, static_cast<g_gadget*>(more)..., nullptr};
    add_all(all);
  }

  g_gadget* hit(int px, int py); // first child whose rectangle holds the point
  bool set_focus(g_gadget* child);
  bool focus_next(bool wrap);
  bool focus_prev(bool wrap);

  void measure() override;
  void arrange(int width, int height) override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
  bool mouse_down(int x, int y, int buttons, int pressed) override;
  bool mouse_up(int x, int y, int buttons, int released) override;
  void mouse_move(int x, int y) override;
  bool can_focus() override;
  bool can_unfocus() override;
  void focus_gained() override;
  void focus_lost() override;
  void focus_enter(int direction) override;
};
