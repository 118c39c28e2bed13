// The flat painter: every look fills the gadget's rectangle with one colour.
#pragma once

#include "gui/frame.h"

class g_noframe : public g_frame {
public:
  int fill; // makecol (0, 92, 156) at construction

  g_noframe();

  void paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
};
