// Bevelled painters: the bevel's pixels for both corner styles and the looks of both painters.
#include "gui/g_happyframe.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "common/allegro_env.h"
#include "gui/g_noframe.h"
#include "gui/gadget.h"

namespace {

// No painter here is given this colour, so a pixel that still holds it was not painted.
constexpr int untouched = 250; // what the canvas holds before painting

// Eight bits per pixel make getpixel return the very number that was painted. The caller destroys
// the bitmap.
BITMAP* canvas(int w, int h) {
  init_allegro_for_tests();
  BITMAP* bmp = create_bitmap_ex(8, w, h);
  clear_to_color(bmp, untouched);
  return bmp;
}

// Compares the canvas, from (ox, oy) on, with a picture: '.' untouched, '1'-'5' colours 1-5.
// The row above, the row below and the columns either side of the picture must be untouched.
void expect_picture(BITMAP* bmp, int ox, int oy, const char* const rows[], int row_count) {
  const int width = (int)std::string(rows[0]).size();
  // Both loops run one pixel past the picture on each side to catch painting outside it. The
  // picture therefore needs a margin of at least one pixel on the canvas, as getpixel gives -1
  // beyond the bitmap.
  for (int y = -1; y <= row_count; ++y) {
    for (int x = -1; x <= width; ++x) {
      const bool inside = y >= 0 && y < row_count && x >= 0 && x < width;
      const char c = inside ? rows[y][x] : '.';
      const int expected = c == '.' ? untouched : c - '0';
      EXPECT_EQ(getpixel(bmp, ox + x, oy + y), expected) << "at " << x << "," << y;
    }
  }
}

// The corners passed to bevel are inclusive: 3 to 10 gives 8 columns and 4 to 10 gives 7 rows.
// Colours 1 and 2 draw the outer and inner top-left edges, 4 and 5 the inner and outer
// bottom-right ones, and 3 the face.
TEST(Bevel, SquareCornersLeaveTheOffDiagonalCornersOfEachRing) {
  BITMAP* bmp = canvas(20, 20);
  bevel(bmp, 3, 4, 10, 10, 1, 2, 3, 4, 5, false);
  const char* const picture[] = {
      "1111111.",
      "122222.5",
      "12333345",
      "12333345",
      "12333345",
      "1.444445",
      ".5555555",
  };
  expect_picture(bmp, 3, 4, picture, 7);
  destroy_bitmap(bmp);
}

// Columns 2 to 13 and rows 3 to 12 make 12x10 pixels. Besides the rounded corners, one pixel stays
// open in the third row and one in the eighth, where the inner light and dark edges meet.
TEST(Bevel, CurvedCornersRoundWithAFourPixelRadius) {
  BITMAP* bmp = canvas(20, 20);
  bevel(bmp, 2, 3, 13, 12, 1, 2, 3, 4, 5, true);
  const char* const picture[] = {
      "....1111....",
      "..11222211..",
      ".12233332.5.",
      ".1233333345.",
      "123333333345",
      "123333333345",
      ".1233333345.",
      ".1.43333445.",
      "..55444455..",
      "....5555....",
  };
  expect_picture(bmp, 2, 3, picture, 10);
  destroy_bitmap(bmp);
}

// Distinct colours, so a swapped or wrong colour shows.
template <class painter>
void colour_painter(painter& p) {
  p.base = 11;
  p.light = 12;
  p.dark = 13;
  p.highlight = 14;
  p.shadow = 15;
  p.focus_face = 16;
}

// The look is a pointer to a g_frame method, and calling it through the base reaches the override
// of the painter at hand. One table can thus serve either painter.
struct look_case {
  const char* name;
  void (g_frame::*paint)(BITMAP*, int, int, int, int);
  int c1, c2, c3, c4, c5; // outer top-left, inner top-left, face, inner bottom-right, outer b-r
};

void expect_look(g_frame& painter, const look_case& look) {
  // The painters take inclusive corners, so 0 to 9 fills the canvas exactly. Samples along the
  // diagonal cross both rings and the face; the other two corners must stay open.
  BITMAP* bmp = canvas(10, 10);
  (painter.*look.paint)(bmp, 0, 0, 9, 9);
  EXPECT_EQ(getpixel(bmp, 0, 0), look.c1) << look.name;
  EXPECT_EQ(getpixel(bmp, 1, 1), look.c2) << look.name;
  EXPECT_EQ(getpixel(bmp, 5, 5), look.c3) << look.name;
  EXPECT_EQ(getpixel(bmp, 8, 8), look.c4) << look.name;
  EXPECT_EQ(getpixel(bmp, 9, 9), look.c5) << look.name;
  EXPECT_EQ(getpixel(bmp, 9, 0), untouched) << look.name;
  EXPECT_EQ(getpixel(bmp, 0, 9), untouched) << look.name;
  destroy_bitmap(bmp);
}

// Pressing puts the dark shades at the top left and the light ones at the bottom right, as if the
// light now fell into a hollow. When disabled, the inner ring takes the face colour 11 and only
// the outer edge remains visible.
TEST(HappyFrame, ButtonLooksRaisedAndSinksWhenPressed) {
  g_happyframe_button button(false);
  colour_painter(button);
  // base 11, light 12, dark 13, highlight 14, shadow 15, focus_face 16
  const look_case looks[] = {
      {"normal", &g_frame::paint_normal, 12, 14, 11, 15, 13},
      {"focused", &g_frame::paint_focused, 12, 14, 16, 15, 13},
      {"pressed", &g_frame::paint_pressed, 15, 13, 16, 12, 14},
      {"disabled", &g_frame::paint_disabled, 14, 11, 11, 11, 13},
  };
  for (const look_case& look : looks) expect_look(button, look);
}

// Dark outside and light inside at the top left, repeated at the bottom right, reads as a groove;
// pressing swaps the two. The face stays 11 throughout, so focus leaves no mark on a group.
TEST(HappyFrame, GroupIsAGrooveThatTurnsIntoARidgeWhenPressed) {
  g_happyframe_group group(false);
  colour_painter(group);
  const look_case looks[] = {
      {"normal", &g_frame::paint_normal, 15, 14, 11, 15, 14},
      {"focused", &g_frame::paint_focused, 15, 14, 11, 15, 14},
      {"pressed", &g_frame::paint_pressed, 14, 15, 11, 14, 15},
      {"disabled", &g_frame::paint_disabled, 15, 14, 11, 15, 14},
  };
  for (const look_case& look : looks) expect_look(group, look);
}

TEST(HappyFrame, AGadgetSwitchedToPressedSwapsItsEdgesAndFace) {
  g_happyframe_button button(false);
  colour_painter(button);
  g_gadget gadget;
  // The gadget only points at its painter, so the painter is declared first and outlives it.
  gadget.frame = &button;
  gadget.measure();
  EXPECT_EQ(gadget.min_w, 8); // four pixels of border on each side
  EXPECT_EQ(gadget.min_h, 8);

  BITMAP* bmp = canvas(10, 10);
  // Unlike the painters, draw takes a width and a height: 10 and 10 here reach pixel (9, 9).
  gadget.draw(bmp, 0, 0, 10, 10);
  EXPECT_EQ(getpixel(bmp, 0, 0), button.light);
  EXPECT_EQ(getpixel(bmp, 9, 0), untouched);
  EXPECT_EQ(getpixel(bmp, 9, 9), button.dark);
  EXPECT_EQ(getpixel(bmp, 1, 1), button.highlight);
  EXPECT_EQ(getpixel(bmp, 5, 5), button.base);

  // The flag alone selects the pressed look at the next draw. The canvas isn't cleared in between,
  // since the new look paints over every pixel checked below.
  gadget.set_flags(G_PRESSED);
  gadget.draw(bmp, 0, 0, 10, 10);
  EXPECT_EQ(getpixel(bmp, 0, 0), button.shadow);
  EXPECT_EQ(getpixel(bmp, 8, 8), button.light);
  EXPECT_EQ(getpixel(bmp, 5, 5), button.focus_face);
  destroy_bitmap(bmp);
}

TEST(HappyFrame, CurvedButtonKeepsItsCornersClear) {
  g_happyframe_button button(true);
  colour_painter(button);
  BITMAP* bmp = canvas(12, 10);
  button.paint_normal(bmp, 0, 0, 11, 9);
  // At this size the top row begins with four open pixels, so columns 0 and 1 are well inside the
  // corner and column 4 is the first one painted.
  for (int corner : {0, 1}) {
    EXPECT_EQ(getpixel(bmp, corner, 0), untouched);
    EXPECT_EQ(getpixel(bmp, 11 - corner, 9), untouched);
  }
  EXPECT_EQ(getpixel(bmp, 4, 0), button.light);
  EXPECT_EQ(getpixel(bmp, 0, 4), button.light);
  EXPECT_EQ(getpixel(bmp, 11, 4), button.dark);
  EXPECT_EQ(getpixel(bmp, 5, 5), button.base);
  destroy_bitmap(bmp);
}

TEST(NoFrame, EveryLookFillsTheWholeRectangle) {
  g_noframe flat;
  flat.fill = 33;
  EXPECT_EQ(flat.inset_left + flat.inset_right + flat.inset_top + flat.inset_bottom, 0);
  // The rectangle from (2, 3) to (5, 6) is inclusive, 4x4 pixels. The canvas around it shows that
  // no look paints past its edges.
  void (g_frame::*looks[])(BITMAP*, int, int, int, int) = {
      &g_frame::paint_normal, &g_frame::paint_focused, &g_frame::paint_pressed,
      &g_frame::paint_disabled};
  for (auto look : looks) {
    BITMAP* bmp = canvas(8, 8);
    (flat.*look)(bmp, 2, 3, 5, 6);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 6;
        EXPECT_EQ(getpixel(bmp, x, y), inside ? 33 : untouched) << x << "," << y;
      }
    destroy_bitmap(bmp);
  }
}

} // namespace
