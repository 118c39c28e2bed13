// The gadget base: a rectangle with a size policy, a frame painter, state flags, a return code,
// and the virtual operations through which the dialog loop measures, places, draws and feeds it.
#pragma once

#include <allegro.h>

#include <climits>

#include "gui/frame.h"
#include "gui/node.h"

struct dialog_run;

// State flags (bits 0x08 and 0x40 are unused).
constexpr int G_ENABLED = 0x01;   // may take the focus; drawn normal, else disabled
constexpr int G_REDRAW = 0x02;    // on a running root: a repaint is pending
constexpr int G_FOCUS = 0x04;     // has the keyboard focus
constexpr int G_PRESSED = 0x10;   // a click is in progress and the pointer is over it
constexpr int G_CLICKABLE = 0x20; // reacts to mouse clicks
constexpr int G_NOMOUSE = 0x80;   // on a root: the dialog loop ignores the mouse

// Alignment codes: bits 0-3 horizontal, bits 4-7 vertical (the same codes shifted by 4).
// Codes 5-15 leave the coordinate as it was.
constexpr int G_ALIGN_CENTRE = 0;
constexpr int G_ALIGN_LEFT = 1;
constexpr int G_ALIGN_TOP = 1;
constexpr int G_ALIGN_RIGHT = 2;
constexpr int G_ALIGN_BOTTOM = 2;
constexpr int G_ALIGN_GOLDEN_NEAR = 3; // about 0.382 of the free space
constexpr int G_ALIGN_GOLDEN_FAR = 4;  // about 0.618 of the free space
constexpr int g_align(int horizontal, int vertical) { return (horizontal & 15) | (vertical & 15) << 4; }

// Offset of a gadget in its box along one axis for an alignment code and the free space
// (box minus gadget, may be negative); *moved is false for the codes that leave it alone.
int align_offset(int code, int free_space, bool* moved);

// Mouse buttons as the library reports them.
constexpr int G_BUTTON_LEFT = 1;
constexpr int G_BUTTON_RIGHT = 2;
constexpr int G_BUTTON_MIDDLE = 4;

// How a gadget was activated (menu items may add their own values).
constexpr int G_ACTIVATE_LEFT = 1;
constexpr int G_ACTIVATE_RIGHT = 2;
constexpr int G_ACTIVATE_ENTER = 3;

class g_gadget : public node {
public:
  int align = 0;                 // where place() puts the gadget in its box
  int flags = G_ENABLED;
  int fixed_w = 0;               // nonzero: the width, whatever the box and the limits
  int fixed_h = 0;
  int code = 0;                  // nonzero: activating the gadget closes the dialog with it
  g_frame* frame = default_frame; // not owned
  int min_w = 0, min_h = 0;      // set by measure()
  int max_w = 0, max_h = 0;      // set by measure(); INT_MAX = unbounded
  int x = 0, y = 0;              // relative to the parent; for a dialog root, on the screen
  int w = 0, h = 0;              // set by place()
  g_gadget* parent = nullptr;    // the group holding this gadget
  bool captured = false;         // a button went down here and is not yet released
  dialog_run* run = nullptr;     // owned while this gadget is the root of a running dialog

  g_gadget() = default;
  ~g_gadget() override;

  virtual void set_parent(g_gadget* new_parent);
  virtual void measure();
  virtual void arrange(int width, int height);
  virtual void draw(BITMAP* bmp, int x, int y, int w, int h);
  // The gadget's own keys: true when it used the key. Escape, Enter and Tab reach it too, before
  // the dialog handles them (dialog_event); the modifiers held are key_modifiers().
  virtual bool key(int ascii, int scancode);
  virtual bool mouse_down(int x, int y, int buttons, int pressed);
  virtual bool mouse_up(int x, int y, int buttons, int released);
  virtual void mouse_move(int x, int y);
  virtual void mouse_enter(int x, int y);
  virtual void mouse_leave(int x, int y);
  virtual void activate(int how);
  virtual bool can_focus();
  virtual bool can_unfocus();
  virtual void focus_gained();
  virtual void focus_lost();
  virtual void focus_enter(int direction); // 1 forward, 2 backward
  virtual void redraw();
  virtual void close(int result);

  void set_flags(int mask) { flags |= mask; }
  void clear_flags(int mask) { flags &= ~mask; }
  bool has_flags(int mask) const { return (flags & mask) != 0; }

  // Gives the gadget the box (x, y, w, h) in its parent's coordinates: size, position, arrange.
  void place(int box_x, int box_y, int box_w, int box_h);

  // Frame insets, for measuring and drawing.
  int insets_w() const { return frame->inset_left + frame->inset_right; }
  int insets_h() const { return frame->inset_top + frame->inset_bottom; }

protected:
  void draw_frame(BITMAP* bmp, int x, int y, int w, int h); // the look chosen by the flags
};

// The modifiers (key_mod_* of platform/keys.h) held with the key a gadget's key() is handed now;
// 0 outside one.
int key_modifiers();

// Focus travel directions for focus_enter.
constexpr int G_FORWARD = 1;
constexpr int G_BACKWARD = 2;
