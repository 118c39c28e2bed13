// The changed part of the picture: every changed pixel inside it, nothing more.
#include <gtest/gtest.h>

#include <vector>

#include "platform/picture_change.h"

namespace {

// The coordinates in the cases depend on this size: 639 and 479 are the last column and the last
// row.
constexpr int width = 640, height = 480;

// Both pictures start filled with 7, so only the pixels a test writes differ. `now` is copied from
// `before` and must be declared after it, since members are initialised in that order.
struct pictures {
  std::vector<unsigned char> before = std::vector<unsigned char>(width * height, 7);
  std::vector<unsigned char> now = before;
  std::vector<const unsigned char*> rows;
  picture_area changed() {
    rows.clear();
    for (int y = 0; y < height; ++y) rows.push_back(now.data() + y * width);
    return changed_area(rows.data(), before.data(), width, height);
  }
};

TEST(ChangedArea, TheRectangleAroundEveryChangedPixel) {
  struct point {
    int x, y;
  };
  struct {
    // Width and height count both end pixels: points at x 100 and 300 with y 200 and 150 give x
    // 100, y 150, w 300 - 100 + 1 = 201 and h 200 - 150 + 1 = 51.
    std::vector<point> changed;
    picture_area area;
  } cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{639, 479}}, {639, 479, 1, 1}},
      {{{100, 200}, {300, 150}}, {100, 150, 201, 51}},
      {{{5, 10}, {630, 10}}, {5, 10, 626, 1}}, // one row, changed at both ends only
      {{{7, 3}, {8, 3}}, {7, 3, 2, 1}},        // either side of a word of eight pixels
      {{{632, 9}}, {632, 9, 1, 1}},
      {{{631, 9}}, {631, 9, 1, 1}},
      {{{0, 0}, {639, 479}}, {0, 0, 640, 480}},
      {{{320, 0}, {10, 240}, {600, 479}}, {10, 0, 591, 480}},
  };
  for (const auto& c : cases) {
    pictures p;
    for (point q : c.changed) p.now[q.y * width + q.x] = 9;
    const picture_area a = p.changed();
    EXPECT_EQ(a.empty(), c.changed.empty());
    // With nothing changed only empty() is required.
    if (c.changed.empty()) continue;
    EXPECT_EQ(a.x, c.area.x);
    EXPECT_EQ(a.y, c.area.y);
    EXPECT_EQ(a.w, c.area.w);
    EXPECT_EQ(a.h, c.area.h) << c.changed.size() << " points, the first at " << c.changed[0].x
                             << "," << c.changed[0].y;
  }
}

} // namespace
