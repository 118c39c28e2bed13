// Bevelled painters: raised buttons that sink when pressed, and etched group borders.
#pragma once

#include "gui/frame.h"

// Paints a two-pixel bevel around (x1, y1)-(x2, y2), corners inclusive, and fills the face:
// c1 outer top-left, c2 inner top-left, c3 face, c4 inner bottom-right, c5 outer bottom-right.
// Square corners leave the top-right and bottom-left pixels of each ring unpainted; curved
// corners round every corner with a 4-pixel radius.
void bevel(BITMAP* bmp, int x1, int y1, int x2, int y2, int c1, int c2, int c3, int c4, int c5,
           bool curved);

// The common base: colours and a 4-pixel border on every side. Its own looks paint nothing.
class g_happyframe : public g_frame {
public:
  int base;       // face colour
  int light;      // the brightest edge
  int dark;       // the darkest edge
  int highlight;
  int shadow;
  int focus_face; // face colour with the focus or pressed
  bool curved;    // rounded corners instead of square ones

  explicit g_happyframe(bool curved_corners);

protected:
  void paint(BITMAP* bmp, int x1, int y1, int x2, int y2, int c1, int c2, int c3, int c4, int c5) {
    bevel(bmp, x1, y1, x2, y2, c1, c2, c3, c4, c5, curved);
  }
};

// A raised button; it sinks when pressed.
class g_happyframe_button : public g_happyframe {
public:
  explicit g_happyframe_button(bool curved_corners) : g_happyframe(curved_corners) {}

  void paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
};

// An etched groove around a group; it turns into a ridge when pressed.
class g_happyframe_group : public g_happyframe {
public:
  explicit g_happyframe_group(bool curved_corners) : g_happyframe(curved_corners) {}

  void paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
  void paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) override;
};
