// Dimming a picture: each ramp's step halves, every row once, in bitmaps of any height.
#include "view/dimming.h"

#include <gtest/gtest.h>

#include <iterator>

#include "common/allegro_env.h"

namespace {

class DimmingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    picture = create_bitmap(640, 480);
    solid_mode();
  }
  void TearDown() override { destroy_bitmap(picture); }
  BITMAP* picture = nullptr;
};

TEST_F(DimmingTest, HalvesTheStepWithinEachRamp) {
  struct dim_case {
    int before, after;
  };
  const dim_case cases[] = {
      {0, 0},     {1, 1},     {4, 4},     {5, 5},     {14, 14},   {15, 15},
      {22, 18},   {30, 22},   {31, 31},   {32, 32},   {40, 36},   {63, 47},
      {64, 64},   {100, 82},  {127, 95},  {128, 128}, {150, 139}, {191, 159},
      {192, 192}, {200, 196}, {255, 223},
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) putpixel(picture, x, y, cases[(x + y) % std::size(cases)].before);
  dim_picture(picture);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(getpixel(picture, x, y), cases[(x + y) % std::size(cases)].after)
          << "pixel " << x << "," << y;
  // Colours 0-31 outside the ghost's ramp survive whatever their place.
  for (int c = 0; c < 32; ++c) {
    if (c >= 15 && c <= 30) continue;
    clear_to_color(picture, c);
    dim_picture(picture);
    EXPECT_EQ(getpixel(picture, 639, 479), c);
  }
}

TEST_F(DimmingTest, VisitsEveryRowExactlyOnce) {
  clear_to_color(picture, 100); // a second visit would make 73, a missed row stays 100
  dim_picture(picture);
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(getpixel(picture, 0, y), 82) << "row " << y;
    ASSERT_EQ(getpixel(picture, 639, y), 82) << "row " << y;
  }
}

TEST_F(DimmingTest, StaysInsidePicturesOfOtherHeights) {
  // Heights that are not multiples of 3 skip or revisit rows; none may reach below the picture,
  // even with clipping off. The picture is the top of a taller bitmap to catch such writes.
  for (int h : {1, 2, 4, 479, 481}) {
    BITMAP* whole = create_bitmap(8, h + 3);
    clear_to_color(whole, 100);
    BITMAP* part = create_sub_bitmap(whole, 0, 0, 8, h);
    set_clip_state(part, FALSE);
    dim_picture(part);
    EXPECT_EQ(getpixel(whole, 3, 0), 82) << "height " << h;
    for (int y = h; y < h + 3; ++y) EXPECT_EQ(getpixel(whole, 3, y), 100) << "height " << h << " row " << y;
    destroy_bitmap(part);
    destroy_bitmap(whole);
  }
}

}  // namespace
