// Scrolled views: a window onto content that may be larger than the gadget, moved by the arrows.
#pragma once

#include "gui/gadget.h"

// A view onto content supplied by six operations that subclasses override; on their own they
// do nothing. Content coordinates have their origin at the content's top-left corner.
class g_virtual : public g_gadget {
public:
  int scroll_step = 16;            // pixels per arrow-key step; eight times that with shift
  int scroll_x = 0, scroll_y = 0;  // the view's top-left corner in the content
  int content_min_w = 0, content_min_h = 0; // set by measure_content
  int content_max_w = 0, content_max_h = 0; // set by measure_content; INT_MAX = unbounded
  int view_w = 0, view_h = 0;      // the inside of the frame, set by arrange
  int content_w = 0, content_h = 0; // the size the content is laid out at, set by arrange

  g_virtual() = default;

  void measure() override;
  void arrange(int width, int height) override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
  bool key(int ascii, int scancode) override;
  bool mouse_down(int x, int y, int buttons, int pressed) override;
  bool mouse_up(int x, int y, int buttons, int released) override;
  void mouse_move(int x, int y) override;

  virtual void measure_content();
  virtual void arrange_content(int w, int h);
  // (x, y) is the content's origin, already moved by the scroll position (sx, sy); the
  // visible part is vw x vh.
  virtual void draw_content(BITMAP* bmp, int x, int y, int w, int h, int sx, int sy, int vw,
                            int vh);
  virtual bool content_mouse_down(int x, int y, int buttons, int pressed);
  virtual bool content_mouse_up(int x, int y, int buttons, int released);
  virtual void content_mouse_move(int x, int y);
};

// A scrolled view of one child gadget, which it owns.
class g_container : public g_virtual {
public:
  g_gadget* child = nullptr;

  g_container() = default;
  explicit g_container(g_gadget* content);
  ~g_container() override;
  g_container(const g_container&) = delete;
  g_container& operator=(const g_container&) = delete;

  void set_child(g_gadget* content); // deletes the previous child

  void measure_content() override;
  void arrange_content(int w, int h) override;
  void draw_content(BITMAP* bmp, int x, int y, int w, int h, int sx, int sy, int vw,
                    int vh) override;
  bool content_mouse_down(int x, int y, int buttons, int pressed) override;
  bool content_mouse_up(int x, int y, int buttons, int released) override;
  void content_mouse_move(int x, int y) override;

  // The focus belongs to the child; the container never holds it itself.
  bool can_focus() override;
  bool can_unfocus() override;
  void focus_gained() override;
  void focus_lost() override;
  void focus_enter(int direction) override;
};
