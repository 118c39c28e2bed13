// The antialiased palette-ramp line, pixel by pixel on a memory bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/allegro_env.h"
#include "geometry/aaline.h"

namespace {

// Draws lines into two small memory bitmaps and reads the pixels back, checking aaline either
// against a table computed by hand or against a second drawing of the same line. The fixture
// clears both bitmaps to 0 first, so a non-zero pixel counts as drawn and any stray pixel shows up
// in the count. Clipping belongs to each bitmap, but the drawing mode is global to the library, so
// it is set back to solid around every test.
constexpr int side = 48;

class AalineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    a = create_bitmap(side, side);
    b = create_bitmap(side, side);
    clear_to_color(a, 0);
    clear_to_color(b, 0);
    solid_mode();
  }
  void TearDown() override {
    solid_mode();
    destroy_bitmap(a);
    destroy_bitmap(b);
  }

  // Every pixel of the bitmap, row by row.
  static std::vector<int> pixels(BITMAP* bmp) {
    std::vector<int> out;
    for (int y = 0; y < bmp->h; ++y)
      for (int x = 0; x < bmp->w; ++x) out.push_back(getpixel(bmp, x, y));
    return out;
  }
  // Colour 0 counts as undrawn, so this count works with base 0 only while no drawn pixel gets a
  // share of 0, which holds for flat_line.
  static int lit(BITMAP* bmp) {
    std::vector<int> p = pixels(bmp);
    return static_cast<int>(p.size() - std::count(p.begin(), p.end(), 0));
  }

  BITMAP* a = nullptr;
  BITMAP* b = nullptr;
};

// (0, 0) to (10, 3), base 0, shade 64, worked out by hand: step = 3 * 65536 / 10 = 19660,
// the error wraps at columns 4 and 7, w = err * 65 >> 16.
struct expected_pixel {
  // Position relative to the line's start, so one table serves shifted, transposed and mirrored
  // lines.
  int x, y, colour;
};
const expected_pixel flat_line[] = {
    {0, 0, 64},                                    //
    {1, 0, 45}, {1, 1, 19}, {2, 0, 26}, {2, 1, 38}, {3, 0, 6},  {3, 1, 58},
    {4, 1, 52}, {4, 2, 12}, {5, 1, 32}, {5, 2, 32}, {6, 1, 13}, {6, 2, 51},
    {7, 2, 58}, {7, 3, 6},  {8, 2, 39}, {8, 3, 25}, {9, 2, 19}, {9, 3, 45},
    {10, 3, 64},
};

TEST_F(AalineTest, FlatLineIsPixelExact) {
  const int ox = 5, oy = 7; // away from the edges
  aaline(a, ox, oy, ox + 10, oy + 3, 0, 64);
  for (const expected_pixel& p : flat_line)
    EXPECT_EQ(getpixel(a, ox + p.x, oy + p.y), p.colour) << p.x << "," << p.y;
  // The table check alone would miss extra pixels; the count of 20 rules them out.
  EXPECT_EQ(lit(a), static_cast<int>(std::size(flat_line)));
}

TEST_F(AalineTest, SteepAndLeftwardLinesMirrorTheFlatOne) {
  const int o = 5;
  aaline(a, o, o, o + 3, o + 10, 0, 64);      // transposed
  aaline(b, o + 10, o, o, o + 3, 0, 64);      // mirrored left to right
  for (const expected_pixel& p : flat_line) {
    // Swapping x and y transposes the table: the entry {4, 2, 12} is looked up at column 2, row 4
    // from the corner. In b the same entry lies at column 6, row 2.
    EXPECT_EQ(getpixel(a, o + p.y, o + p.x), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(getpixel(b, o + 10 - p.x, o + p.y), p.colour) << p.x << "," << p.y;
  }
  EXPECT_EQ(lit(a), static_cast<int>(std::size(flat_line)));
  EXPECT_EQ(lit(b), static_cast<int>(std::size(flat_line)));
}

TEST_F(AalineTest, PairsInEachColumnAddUpToTheFullRamp) {
  const int base = 128, shade = 37;
  aaline(a, 0, 0, 10, 3, base, shade);
  for (int x = 0; x <= 10; ++x) {
    std::vector<int> rows;
    for (int y = 0; y < side; ++y)
      if (getpixel(a, x, y) != 0) rows.push_back(y);
    if (x == 0 || x == 10) {
      // ASSERT rather than EXPECT, because rows[0] below must exist.
      ASSERT_EQ(rows.size(), 1u) << "column " << x;
      EXPECT_EQ(getpixel(a, x, rows[0]), base + shade);
      continue;
    }
    ASSERT_EQ(rows.size(), 2u) << "column " << x;
    EXPECT_EQ(rows[1], rows[0] + 1) << "column " << x;
    int top = getpixel(a, x, rows[0]), bottom = getpixel(a, x, rows[1]);
    // Both pixels carry the base, so it counts twice: a split of 37 into 26 and 11 gives 154 + 139
    // = 293 = 2 * 128 + 37.
    EXPECT_EQ(top + bottom, 2 * base + shade) << "column " << x;
    EXPECT_GE(std::min(top, bottom), base);
    EXPECT_LE(std::max(top, bottom), base + shade);
  }
  // Two single end pixels plus a pair in each of the nine columns between.
  EXPECT_EQ(lit(a), 20);
}

TEST_F(AalineTest, StraightAndDiagonalLinesAreSolid) {
  struct straight_case {
    int x0, y0, x1, y1;
  };
  const straight_case cases[] = {
      {3, 5, 20, 5}, {20, 5, 3, 5},   // horizontal, both ways
      {7, 2, 7, 30}, {7, 30, 7, 2},   // vertical
      {2, 2, 12, 12}, {12, 12, 2, 2}, // diagonal down-right
      {30, 4, 20, 14}, {20, 14, 30, 4}, // diagonal down-left
      {9, 9, 9, 9},                   // a single point
  };
  for (const straight_case& c : cases) {
    clear_to_color(a, 0);
    aaline(a, c.x0, c.y0, c.x1, c.y1, 64, 20);
    int n = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    // Each step is the sign of the difference: (30, 4) to (20, 14) gives -1 and 1 over n = 10. The
    // single point gives 0, 0 and n = 0, so one pixel is expected.
    int stepx = (c.x1 > c.x0) - (c.x1 < c.x0), stepy = (c.y1 > c.y0) - (c.y1 < c.y0);
    for (int k = 0; k <= n; ++k)
      EXPECT_EQ(getpixel(a, c.x0 + k * stepx, c.y0 + k * stepy), 84)
          << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1 << " pixel " << k;
    // A neighbour drawn with no share would still hold the base, 64, and be counted here.
    EXPECT_EQ(lit(a), n + 1) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

// The truncated step makes this more than symmetry: in flat_line column 2 splits 26 and 38, but
// column 8, its counterpart from the other end, splits 25 and 39. Accumulating from whichever end
// comes first would therefore give different pixels.
TEST_F(AalineTest, BothDirectionsDrawTheSamePixels) {
  // A fixed seed repeats the same lines on each run with the same library.
  std::srand(7);
  for (int i = 0; i < 300; ++i) {
    int x0 = std::rand() % side, y0 = std::rand() % side;
    int x1 = std::rand() % side, y1 = std::rand() % side;
    if (i % 10 == 0) y1 = y0; // some horizontal ones
    clear_to_color(a, 0);
    clear_to_color(b, 0);
    aaline(a, x0, y0, x1, y1, 64, 64);
    aaline(b, x1, y1, x0, y0, 64, 64);
    ASSERT_EQ(pixels(a), pixels(b)) << x0 << "," << y0 << " to " << x1 << "," << y1;
  }
}

TEST_F(AalineTest, ShadeZeroGivesTheBaseEverywhere) {
  clear_to_color(a, 255);
  aaline(a, 1, 2, 40, 17, 192, 0);
  aaline(a, 30, 1, 22, 44, 192, 0);
  int drawn = 0;
  for (int v : pixels(a)) {
    if (v == 255) continue;
    EXPECT_EQ(v, 192);
    ++drawn;
  }
  // The lines span 40 columns and 44 rows, so one pixel per step could give at most 84; more means
  // the second pixel of a pair is written too.
  EXPECT_GT(drawn, 40 + 44);
}

TEST_F(AalineTest, ClippingStaysOnForLinesThatLeaveTheClipRectangle) {
  struct clip_case {
    int x0, y0, x1, y1;
  };
  // The clip rectangle is columns and rows 10 to 29; 30 is already outside.
  const clip_case cases[] = {
      {12, 12, 30, 20}, {12, 12, 40, 15}, {5, 12, 25, 20}, {20, 2, 25, 40},
      {15, 15, 15, 35}, {2, 20, 45, 20}, {0, 0, 47, 47}, {12, 12, 28, 27},
  };
  for (const clip_case& c : cases) {
    clear_to_color(a, 0);
    clear_to_color(b, 0);
    set_clip_rect(a, 10, 10, 29, 29);
    aaline(a, c.x0, c.y0, c.x1, c.y1, 64, 50);
    EXPECT_EQ(get_clip_state(a), TRUE);
    EXPECT_EQ(a->cl, 10);
    // Allegro stores the right edge exclusively, so the inclusive 29 becomes 30.
    EXPECT_EQ(a->cr, 30);
    // The same line unclipped, cut to the rectangle afterwards.
    aaline(b, c.x0, c.y0, c.x1, c.y1, 64, 50);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
        ASSERT_EQ(getpixel(a, x, y), inside ? getpixel(b, x, y) : 0)
            << "pixel " << x << "," << y << " of " << c.x0 << "," << c.y0 << " to " << c.x1
            << "," << c.y1;
      }
  }
}

TEST_F(AalineTest, ClipFlagIsRestoredOnEveryPath) {
  // All the ends fit the 48 by 48 bitmap, so even with clipping off no line writes outside its
  // memory.
  const int lines[][4] = {{12, 12, 20, 12}, {12, 12, 12, 20}, {12, 12, 18, 18}, {12, 12, 25, 17},
                          {12, 12, 17, 25}, {0, 0, 40, 10},   {40, 0, 0, 0}};
  for (int state : {FALSE, TRUE}) {
    for (const auto& l : lines) {
      set_clip_rect(a, 10, 10, 29, 29);
      set_clip_state(a, state);
      aaline(a, l[0], l[1], l[2], l[3], 64, 10);
      EXPECT_EQ(get_clip_state(a), state) << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
    }
  }
}

// The brighter of two indices wins, as with the game's colour map.
COLOR_MAP brighter_wins;

TEST_F(AalineTest, DrawsThroughTheCurrentDrawingMode) {
  for (int s = 0; s < PAL_SIZE; ++s)
    for (int d = 0; d < PAL_SIZE; ++d)
      brighter_wins.data[s][d] = static_cast<unsigned char>(std::max(s, d));
  const int lines[][4] = {{2, 3, 40, 3}, {5, 1, 5, 40}, {3, 3, 30, 30}, {1, 1, 44, 20}, {30, 2, 20, 45}};
  const int background = 80; // between base 64 and full 100
  for (const auto& l : lines) {
    clear_to_color(a, 0);
    solid_mode();
    aaline(a, l[0], l[1], l[2], l[3], 64, 36);
    clear_to_color(b, background);
    // The library keeps this pointer rather than a copy, so the table must outlive the drawing.
    color_map = &brighter_wins;
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    aaline(b, l[0], l[1], l[2], l[3], 64, 36);
    solid_mode();
    std::vector<int> solid = pixels(a), merged = pixels(b);
    bool kept_background = false;
    for (std::size_t i = 0; i < solid.size(); ++i) {
      // Undrawn pixels fit the same formula: 0 in the solid picture leaves the background's 80.
      ASSERT_EQ(merged[i], std::max(solid[i], background)) << "pixel " << i;
      if (solid[i] != 0 && solid[i] < background) kept_background = true;
    }
    // Picks the line from (1, 1) to (44, 20). Horizontal, vertical and diagonal lines are 100
    // throughout, so they have no pixel between 64 and 79 for the background to beat.
    if (l[0] == 1) {
      EXPECT_TRUE(kept_background); // the sloped line has dim pixels to lose
    }
  }
}

}  // namespace
