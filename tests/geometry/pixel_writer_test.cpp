// The direct pixel writer leaves every bitmap exactly as the library's putpixel does.
#include <gtest/gtest.h>

#include <cstring>

#include "common/allegro_env.h"
#include "geometry/pixel_writer.h"

namespace {

constexpr int side = 256;

class PixelWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    saved_map_ = color_map;
    // Lopsided on purpose: swapping source and destination gives other colours.
    for (int s = 0; s < PAL_SIZE; s++)
      for (int d = 0; d < PAL_SIZE; d++) map_.data[s][d] = static_cast<unsigned char>(s * 7 + d * 13 + s * d / 5);
    color_map = &map_;
    mine_ = create_bitmap(side, side);
    library_ = create_bitmap(side, side);
  }
  void TearDown() override {
    solid_mode();
    color_map = saved_map_;
    destroy_bitmap(mine_);
    destroy_bitmap(library_);
  }

  // Row y holds the old colour y everywhere, so that (x, y) meets every pair of colours.
  void fill_rows() {
    for (int y = 0; y < side; y++)
      for (BITMAP* b : {mine_, library_}) hline(b, 0, y, side - 1, y);
  }

  bool same_pixels() const {
    for (int y = 0; y < side; y++)
      if (std::memcmp(mine_->line[y], library_->line[y], side) != 0) return false;
    return true;
  }

  COLOR_MAP map_;
  COLOR_MAP* saved_map_ = nullptr;
  BITMAP* mine_ = nullptr;
  BITMAP* library_ = nullptr;
};

} // namespace

TEST_F(PixelWriter, EveryColourOverEveryColourInEachMode) {
  for (int mode : {DRAW_MODE_SOLID, DRAW_MODE_TRANS, DRAW_MODE_XOR}) {
    solid_mode();
    fill_rows();
    drawing_mode(mode, nullptr, 0, 0);
    const pixel_writer pixels(mine_);
    for (int y = 0; y < side; y++)
      for (int x = 0; x < side; x++) {
        pixels.put(x, y, x);
        putpixel(library_, x, y, x);
      }
    EXPECT_TRUE(same_pixels()) << "drawing mode " << mode;
  }
}

TEST_F(PixelWriter, ClippingAndColoursOutsideThePalette) {
  solid_mode();
  fill_rows();
  for (BITMAP* b : {mine_, library_}) set_clip_rect(b, 10, 20, 100, 200);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  const pixel_writer pixels(mine_);
  const int xs[] = {-5, 9, 10, 11, 99, 100, 101, 300};
  const int ys[] = {-1, 19, 20, 21, 199, 200, 201, 256};
  for (int x : xs)
    for (int y : ys) {
      pixels.put(x, y, 77);
      putpixel(library_, x, y, 77);
    }
  EXPECT_TRUE(same_pixels()) << "clipped";

  // With clipping off the writer trusts the caller, as putpixel does.
  solid_mode();
  for (BITMAP* b : {mine_, library_}) b->clip = 0;
  const pixel_writer unclipped(mine_);
  unclipped.put(5, 5, 200);
  putpixel(library_, 5, 5, 200);
  // A colour outside 0..255 is the library's business.
  unclipped.put(6, 6, 256);
  putpixel(library_, 6, 6, 256);
  EXPECT_TRUE(same_pixels()) << "unclipped";
  EXPECT_EQ(getpixel(mine_, 5, 5), 200);
}
