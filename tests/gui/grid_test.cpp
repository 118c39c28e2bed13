// Sharing surplus space and laying out grid groups.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "gui/gridgroup.h"

namespace {

constexpr int U = INT_MAX; // unbounded

struct share_case {
  std::vector<int> min, max;
  int extra;
  std::vector<int> expected;
};

TEST(share_test, lowest_entries_grow_first_and_never_past_their_maximum) {
  const share_case cases[] = {
      {{1, 3, 2}, {U, U, U}, 10, {6, 5, 5}},
      {{20, 10}, {U, U}, 5, {20, 15}},
      {{20, 10}, {U, U}, 0, {20, 10}},
      {{10, 10}, {12, U}, 10, {12, 18}},
      {{5}, {6}, 10, {15}},                   // a single entry ignores its maximum
      {{10, 10, 10}, {U, U, U}, 2, {11, 11, 10}}, // leftover pixels to the first in sorted order
      {{10, 10}, {11, 12}, 10, {11, 12}},     // everything capped: the rest is not used
      {{4, 8, 4}, {U, U, U}, 3, {6, 8, 5}},   // lifts the lowest group, remainder to the first
      {{4, 8, 4}, {5, U, U}, 12, {5, 11, 12}},
      {{0, 0}, {0, U}, 7, {0, 7}},
      {{0, 0, 0}, {2, U, U}, 7, {2, 3, 2}}, // an entry that reached its max exactly gets no spare pixel
  };
  for (const share_case& c : cases) {
    std::vector<int> size(c.min.size(), -1);
    share(static_cast<int>(c.min.size()), c.extra, c.min.data(), c.max.data(), size.data());
    EXPECT_EQ(size, c.expected) << "extra " << c.extra;
  }
}

TEST(share_test, zero_entries_do_nothing) {
  int size = -5;
  share(0, 10, nullptr, nullptr, &size);
  EXPECT_EQ(size, -5);
}

// A leaf with given limits.
struct box : g_gadget {
  int lo_w, lo_h, hi_w, hi_h;
  box(int w0, int h0, int w1 = U, int h1 = U) : lo_w(w0), lo_h(h0), hi_w(w1), hi_h(h1) {}
  void measure() override {
    min_w = lo_w;
    min_h = lo_h;
    max_w = hi_w;
    max_h = hi_h;
  }
};

// A painter with a border, to see that insets are respected.
struct bordered : g_frame {
  bordered() { inset_left = 3, inset_right = 5, inset_top = 4, inset_bottom = 6; }
};

TEST(grid_test, one_column_at_its_minimum_size_stacks_rows_with_the_gap) {
  bordered border;
  g_gridgroup grid(1, false, false);
  grid.frame = &border;
  box *a = new box(30, 10), *b = new box(20, 20), *c = new box(10, 10);
  grid.add(a, b, c, nullptr);
  grid.measure();
  EXPECT_EQ(grid.cols, 1);
  EXPECT_EQ(grid.rows, 3);
  EXPECT_EQ(grid.min_w, 8 + 30);
  EXPECT_EQ(grid.min_h, 10 + 40 + 2 * 2);
  EXPECT_EQ(grid.max_w, U);
  grid.place(0, 0, grid.min_w, grid.min_h);
  EXPECT_EQ(grid.row_size, (std::vector<int>{10, 20, 10}));
  EXPECT_EQ(a->y, 4);
  EXPECT_EQ(b->y, 4 + 12);
  EXPECT_EQ(c->y, 4 + 34);
  // Stretchable children fill the column's width, starting at the left inset.
  EXPECT_EQ(a->x, 3);
  EXPECT_EQ(c->w, 30);
}

TEST(grid_test, seven_children_in_three_columns_fill_three_rows) {
  g_gridgroup grid(3, false, false);
  std::vector<box*> kids;
  for (int i = 0; i < 7; ++i) {
    kids.push_back(new box(10 + i, 5, 10 + i, 5));
    grid.add(kids.back());
  }
  grid.measure();
  EXPECT_EQ(grid.cols, 3);
  EXPECT_EQ(grid.rows, 3);
  // Column widths are the widest child of each column: (0,3,6), (1,4), (2,5).
  EXPECT_EQ(grid.col_min, (std::vector<int>{16, 14, 15}));
  grid.place(0, 0, grid.min_w, grid.min_h);
  // The last row holds one child, in the first column.
  EXPECT_EQ(kids[6]->x, 0);
  EXPECT_EQ(kids[6]->y, 2 * (5 + 2));
  EXPECT_EQ(kids[4]->x, 16 + 2);
  EXPECT_EQ(kids[5]->x, 16 + 2 + 14 + 2);
  EXPECT_EQ(kids[5]->y, 5 + 2);
}

TEST(grid_test, column_major_fills_down_first) {
  g_gridgroup grid(2, true, true); // two rows
  std::vector<box*> kids;
  for (int i = 0; i < 5; ++i) {
    kids.push_back(new box(10, 10 + i, 10, 10 + i));
    kids.back()->align = g_align(G_ALIGN_LEFT, G_ALIGN_TOP);
    grid.add(kids.back());
  }
  grid.measure();
  EXPECT_EQ(grid.rows, 2);
  EXPECT_EQ(grid.cols, 3);
  EXPECT_EQ(grid.row_min, (std::vector<int>{14, 13})); // rows (0,2,4) and (1,3)
  grid.place(0, 0, grid.min_w, grid.min_h);
  EXPECT_EQ(kids[1]->x, 0);
  EXPECT_EQ(kids[1]->y, 14 + 2);
  EXPECT_EQ(kids[2]->x, 10 + 2);
  EXPECT_EQ(kids[2]->y, 0);
  EXPECT_EQ(kids[4]->x, 24);
}

TEST(grid_test, unbounded_columns_make_the_grid_unbounded_and_bounded_ones_add_up) {
  g_gridgroup grid(2, false, false);
  grid.add(new box(10, 10, U, 20), new box(10, 10, 30, 20), new box(10, 10, U, 20), nullptr);
  grid.measure();
  EXPECT_EQ(grid.col_max, (std::vector<int>{U, 30}));
  EXPECT_EQ(grid.max_w, U);
  EXPECT_EQ(grid.max_h, 20 + 2 + 20);

  g_gridgroup bounded(2, false, false);
  bounded.add(new box(10, 10, 40, 20), new box(10, 10, 30, 20), new box(10, 10, U, 20), nullptr);
  bounded.measure();
  EXPECT_EQ(bounded.max_w, 40 + 2 + 30);
}

TEST(grid_test, fixed_sizes_override_limits_and_max_is_raised_to_min) {
  g_gridgroup grid(2, false, false);
  box* fixed = new box(5, 5, U, U);
  fixed->fixed_w = 25;
  box* tight = new box(20, 5, 10, 5); // max below min
  grid.add(fixed, tight, nullptr);
  grid.measure();
  EXPECT_EQ(grid.col_min, (std::vector<int>{25, 20}));
  EXPECT_EQ(grid.col_max, (std::vector<int>{25, 20}));
  EXPECT_EQ(grid.max_w, 25 + 2 + 20);
}

TEST(grid_test, surplus_width_goes_to_the_narrow_column_first) {
  g_gridgroup grid(2, false, false);
  box* wide = new box(40, 10);
  box* narrow = new box(10, 10);
  grid.add(wide, narrow, nullptr);
  grid.measure();
  grid.place(0, 0, grid.min_w + 20, grid.min_h);
  EXPECT_EQ(grid.col_size, (std::vector<int>{40, 30}));
  EXPECT_EQ(narrow->x, 42);
  EXPECT_EQ(narrow->w, 30);
}

TEST(grid_test, an_empty_grid_measures_to_its_frame_and_places_nothing) {
  bordered border;
  g_gridgroup grid(3, false, false);
  grid.frame = &border;
  grid.measure();
  EXPECT_EQ(grid.rows, 0);
  EXPECT_EQ(grid.min_w, 8);
  EXPECT_EQ(grid.min_h, 10);
  grid.place(0, 0, 100, 100);
  EXPECT_EQ(grid.w, 8);
  EXPECT_EQ(grid.h, 10);
}

}  // namespace
