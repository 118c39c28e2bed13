// Bevelled painters: raised buttons that sink when pressed, and etched group borders.
#include "gui/g_happyframe.h"

namespace {

// Builds raised, sunken and grooved boxes from Allegro lines and a filled face. The painters
// differ just in which stored colours they pass, and in what order, to the inherited paint, which
// adds the corner style and calls bevel to pick the square or curved routine. Exchanging the
// top-left colours with the bottom-right ones is what makes an edge look sunken.
constexpr int bevel_inset = 4; // border room on every side

void square_bevel(BITMAP* bmp, int x1, int y1, int x2, int y2, int c1, int c2, int c3, int c4,
                  int c5) {
  hline(bmp, x1, y1, x2 - 1, c1);
  hline(bmp, x1 + 1, y1 + 1, x2 - 2, c2);
  hline(bmp, x1 + 2, y2 - 1, x2 - 1, c4);
  hline(bmp, x1 + 1, y2, x2, c5);
  vline(bmp, x1, y1 + 1, y2 - 1, c1);
  vline(bmp, x1 + 1, y1 + 2, y2 - 2, c2);
  vline(bmp, x2 - 1, y1 + 2, y2 - 2, c4);
  vline(bmp, x2, y1 + 1, y2 - 1, c5);
  rectfill(bmp, x1 + 2, y1 + 2, x2 - 2, y2 - 2, c3);
}

void curved_bevel(BITMAP* bmp, int x1, int y1, int x2, int y2, int c1, int c2, int c3, int c4,
                  int c5) {
  // Straight edges, stopping short of the rounded corners.
  hline(bmp, x1 + 4, y1, x2 - 4, c1);
  hline(bmp, x1 + 4, y1 + 1, x2 - 4, c2);
  hline(bmp, x1 + 4, y2 - 1, x2 - 4, c4);
  hline(bmp, x1 + 4, y2, x2 - 4, c5);
  vline(bmp, x1, y1 + 4, y2 - 4, c1);
  vline(bmp, x1 + 1, y1 + 4, y2 - 4, c2);
  vline(bmp, x2 - 1, y1 + 4, y2 - 4, c4);
  vline(bmp, x2, y1 + 4, y2 - 4, c5);
  // Top-left corner.
  hline(bmp, x1 + 2, y1 + 1, x1 + 3, c1);
  hline(bmp, x1 + 2, y1 + 2, x1 + 3, c2);
  vline(bmp, x1 + 1, y1 + 2, y1 + 3, c1);
  putpixel(bmp, x1 + 2, y1 + 3, c2);
  // Bottom-right corner.
  hline(bmp, x2 - 2, y2 - 1, x2 - 3, c5);
  // The ends run right to left here; Allegro's hline and vline accept them in either order.
  hline(bmp, x2 - 2, y2 - 2, x2 - 3, c4);
  vline(bmp, x2 - 1, y2 - 2, y2 - 3, c5);
  putpixel(bmp, x2 - 2, y2 - 3, c4);
  // Top-right corner: the light edge meets the dark one.
  hline(bmp, x2 - 2, y1 + 1, x2 - 3, c1);
  putpixel(bmp, x2 - 3, y1 + 2, c2);
  vline(bmp, x2 - 1, y1 + 2, y1 + 3, c5);
  putpixel(bmp, x2 - 2, y1 + 3, c4);
  // Bottom-left corner.
  hline(bmp, x1 + 2, y2 - 1, x1 + 3, c5);
  putpixel(bmp, x1 + 3, y2 - 2, c4);
  vline(bmp, x1 + 1, y2 - 2, y2 - 3, c1);
  putpixel(bmp, x1 + 2, y2 - 3, c2);
  // The face, rounded to match.
  hline(bmp, x1 + 4, y1 + 2, x2 - 4, c3);
  // With x1 = y1 = 0 the face starts at x 4 in row 2, x 3 in row 3 and x 2 from row 4, staying
  // inside the corner pixels.
  hline(bmp, x1 + 3, y1 + 3, x2 - 3, c3);
  hline(bmp, x1 + 3, y2 - 3, x2 - 3, c3);
  hline(bmp, x1 + 4, y2 - 2, x2 - 4, c3);
  rectfill(bmp, x1 + 2, y1 + 4, x2 - 2, y2 - 4, c3);
}

} // namespace

void bevel(BITMAP* bmp, int x1, int y1, int x2, int y2, int c1, int c2, int c3, int c4, int c5,
           bool curved) {
  if (curved)
    curved_bevel(bmp, x1, y1, x2, y2, c1, c2, c3, c4, c5);
  else
    square_bevel(bmp, x1, y1, x2, y2, c1, c2, c3, c4, c5);
}

// makecol packs for the colour depth in force, so construct painters after the depth is set; a
// later change of depth leaves these values stale.
g_happyframe::g_happyframe(bool curved_corners)
    : base(makecol(0, 92, 156)), light(makecol(255, 255, 255)), dark(makecol(0, 0, 0)),
      highlight(makecol(0, 120, 207)), shadow(makecol(0, 61, 105)),
      focus_face(makecol(0, 120, 207)), curved(curved_corners) {
  // The bevel is two pixels wide, so two pixels of face remain between it and the content.
  inset_left = inset_right = inset_top = inset_bottom = bevel_inset;
}

void g_happyframe_button::paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2, light, highlight, base, shadow, dark);
}

void g_happyframe_button::paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2, light, highlight, focus_face, shadow, dark);
}

// Dark colours move to the top-left and light ones to the bottom-right, which makes the button
// sink.
void g_happyframe_button::paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2, shadow, dark, focus_face, light, highlight);
}

// Both inner edges take the face colour, leaving a flatter, one-pixel outline.
void g_happyframe_button::paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2, highlight, base, base, base, dark);
}

// Each side goes dark then light from the top-left, which reads as a groove. The face is filled
// too, so paint this before whatever lies inside.
void g_happyframe_group::paint_normal(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2, shadow, highlight, base, shadow, highlight);
}

void g_happyframe_group::paint_focused(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint_normal(bmp, x1, y1, x2, y2);
}

void g_happyframe_group::paint_pressed(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint(bmp, x1, y1, x2, y2, highlight, shadow, base, highlight, shadow);
}

void g_happyframe_group::paint_disabled(BITMAP* bmp, int x1, int y1, int x2, int y2) {
  paint_normal(bmp, x1, y1, x2, y2);
}
