// The flat painter: every look fills the gadget's rectangle with one colour.
#include "gui/g_noframe.h"

g_noframe::g_noframe() : fill(makecol(0, 92, 156)) {}

void g_noframe::paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  rectfill(bmp, x1, y1, x2, y2, fill);
}

void g_noframe::paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  rectfill(bmp, x1, y1, x2, y2, fill);
}

void g_noframe::paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  rectfill(bmp, x1, y1, x2, y2, fill);
}

void g_noframe::paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  rectfill(bmp, x1, y1, x2, y2, fill);
}
