// Frame painters: what a gadget draws behind and around itself, and the room its border takes.
#pragma once

#include <allegro.h>

// The base painter and the program's default: no border, and all four looks paint nothing.
// Painters are shared by any number of gadgets and never owned by them.
class g_frame {
public:
  int inset_left = 0;   // border width on the left, in pixels
  int inset_right = 0;  // border width on the right
  int inset_top = 0;    // border height at the top
  int inset_bottom = 0; // border height at the bottom

  constexpr g_frame() = default;
  // Virtual so that painters owning bitmaps are freed fully through a base pointer.
  virtual ~g_frame() = default;

  // The gadget's rectangle with inclusive corners.
  virtual void paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2);
  virtual void paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2);
  virtual void paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2);
  virtual void paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2);
};

// The shared default painter every gadget starts with. It is constant-initialised, so it
// exists before any static constructor can build a gadget.
extern g_frame* const default_frame;
