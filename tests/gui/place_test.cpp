// place(): fixed sizes, limits (min above max), and the alignment codes on both axes.
#include <gtest/gtest.h>

#include <climits>

#include "gui/gadget.h"

namespace {

// A gadget that records the size it was asked to arrange itself at.
struct arranged_gadget : g_gadget {
  int arranged_w = -1, arranged_h = -1;
  void arrange(int aw, int ah) override {
    arranged_w = aw;
    arranged_h = ah;
  }
};

struct size_case {
  int fixed, lo, hi, box, expected;
};

TEST(place_test, width_and_height_from_box_fixed_size_and_limits) {
  const size_case cases[] = {
      {0, 10, 40, 25, 25},       // box inside the limits
      {0, 10, 40, 100, 40},      // box too big
      {0, 10, 40, 5, 10},        // box too small
      {50, 0, INT_MAX, 10, 50},  // fixed beats the box
      {50, 60, 70, 100, 50},     // fixed beats the limits
      {0, 30, 20, 100, 20},      // min above max: the max is tested first
      {0, 30, 20, 10, 30},
      {0, 30, 20, 25, 20},
      {0, 0, INT_MAX, 640, 640},
  };
  for (const size_case& c : cases) {
    arranged_gadget g;
    g.fixed_w = g.fixed_h = c.fixed;
    g.min_w = g.min_h = c.lo;
    g.max_w = g.max_h = c.hi;
    g.place(0, 0, c.box, c.box);
    EXPECT_EQ(g.w, c.expected) << "fixed " << c.fixed << " min " << c.lo << " max " << c.hi << " box " << c.box;
    EXPECT_EQ(g.h, c.expected);
    EXPECT_EQ(g.arranged_w, c.expected);
    EXPECT_EQ(g.arranged_h, c.expected);
  }
}

struct align_case {
  int code, box, size, expected; // expected offset from the box's edge
};

TEST(place_test, alignment_codes_with_positive_and_negative_free_space) {
  const align_case cases[] = {
      {G_ALIGN_CENTRE, 110, 10, 50},  {G_ALIGN_CENTRE, 10, 50, -20}, {G_ALIGN_CENTRE, 10, 15, -2},
      {G_ALIGN_LEFT, 110, 10, 0},     {G_ALIGN_LEFT, 10, 17, 0},     {G_ALIGN_RIGHT, 110, 10, 100},
      {G_ALIGN_RIGHT, 10, 17, -7},    {G_ALIGN_GOLDEN_NEAR, 110, 10, 38},
      {G_ALIGN_GOLDEN_NEAR, 10, 17, -2}, {G_ALIGN_GOLDEN_FAR, 110, 10, 61},
      {G_ALIGN_GOLDEN_FAR, 10, 17, -4},
  };
  const int box_x = 1000, box_y = 2000;
  for (const align_case& c : cases) {
    arranged_gadget g;
    g.fixed_w = g.fixed_h = c.size;
    g.align = g_align(c.code, c.code);
    g.place(box_x, box_y, c.box, c.box);
    EXPECT_EQ(g.x, box_x + c.expected) << "code " << c.code << " box " << c.box << " size " << c.size;
    EXPECT_EQ(g.y, box_y + c.expected) << "code " << c.code;
  }
}

TEST(place_test, codes_five_to_fifteen_leave_the_position_alone_per_axis) {
  for (int code = 5; code <= 15; ++code) {
    arranged_gadget g;
    g.fixed_w = g.fixed_h = 10;
    g.x = 3;
    g.y = 4;
    g.align = g_align(code, G_ALIGN_RIGHT);
    g.place(100, 200, 50, 60);
    EXPECT_EQ(g.x, 3) << code;
    EXPECT_EQ(g.y, 250) << code;
    g.align = g_align(G_ALIGN_LEFT, code);
    g.place(100, 200, 50, 60);
    EXPECT_EQ(g.x, 100) << code;
    EXPECT_EQ(g.y, 250) << code;
    EXPECT_EQ(g.w, 10);
  }
}

TEST(place_test, horizontal_and_vertical_codes_are_independent) {
  arranged_gadget g;
  g.fixed_w = 10;
  g.fixed_h = 20;
  g.align = g_align(G_ALIGN_RIGHT, G_ALIGN_TOP);
  g.place(0, 0, 100, 100);
  EXPECT_EQ(g.x, 90);
  EXPECT_EQ(g.y, 0);
  g.align = g_align(G_ALIGN_LEFT, G_ALIGN_BOTTOM);
  g.place(0, 0, 100, 100);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 80);
}

}  // namespace
