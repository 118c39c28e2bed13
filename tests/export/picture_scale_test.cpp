// Whole-number scaling repeats every pixel as a square, nothing else; the BT.709 values of known
// colours; 4:2:0 chroma is the mean of each 2x2 square.
#include "export/picture_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/allegro_env.h"

namespace {

// A 5x3 picture of distinct indices.
BITMAP* small_picture() {
  BITMAP* b = create_bitmap_ex(8, 5, 3);
  // Row 0 holds 1 to 5, row 1 holds 11 to 15 and row 2 holds 21 to 25, so a swapped or shifted row
  // or column shows as a wrong index. The caller destroys the bitmap.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) b->line[y][x] = static_cast<unsigned char>(10 * y + x + 1);
  return b;
}

}  // namespace

TEST(picture_scale, every_pixel_becomes_a_square_at_every_scale) {
  init_allegro_for_tests();
  BITMAP* picture = small_picture();
  std::uint32_t colours[256];
  // A different grey for each index, up to 0xFFFFFF for 255. The top byte stays 0, so no colour
  // can equal the 0xDEADBEEF fill below.
  for (int i = 0; i < 256; ++i) colours[i] = 0x010101u * i;
  for (int scale = 1; scale <= 4; ++scale) {
    const int w = 5 * scale, h = 3 * scale, stride = w + 3; // a wider row than the picture
    // 0xEE is above the picture's largest index, 25, so a square left unwritten fails the
    // comparison.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h, 0xEE);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * h, 0xDEADBEEF);
    scale_indices(picture, scale, indices.data());
    scale_colours(picture, colours, scale, pixels.data(), stride);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Integer division finds the source pixel: at scale 3, columns 0 to 2 come from column 0
        // and column 14 from column 4.
        const int source = picture->line[y / scale][x / scale];
        ASSERT_EQ(indices[y * w + x], source) << "scale " << scale << " at " << x << "," << y;
        ASSERT_EQ(pixels[y * stride + x], colours[source]) << "scale " << scale;
      }
    for (int y = 0; y < h; ++y) // the row's padding is left alone
      for (int x = w; x < stride; ++x) ASSERT_EQ(pixels[y * stride + x], 0xDEADBEEFu);
  }
  destroy_bitmap(picture);
}

TEST(picture_scale, palette_colours_widen_as_the_library_does) {
  init_allegro_for_tests();
  PALETTE p;
  // The components here run from 0 to 63, so the red wraps at 64 to stay in range.
  for (int i = 0; i < 256; ++i) p[i] = RGB{static_cast<unsigned char>(i % 64), 0, 63};
  std::uint32_t colours[256];
  palette_colours(p, colours);
  EXPECT_EQ(colours[0], 0x0000FFu);
  EXPECT_EQ(colours[63], 0xFF00FFu);
  // Both ends of the range can come out right under a wrong widening, so a middle value is held
  // against Allegro's own table.
  EXPECT_EQ(colours[32] >> 16, static_cast<std::uint32_t>(_rgb_scale_6[32]));
}

TEST(picture_scale, bt709_limited_range_of_known_colours) {
  std::uint32_t colours[256] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
  palette_yuv p;
  palette_to_yuv(colours, p);
  struct expected {
    int y, u, v;
  };
  // BT.709: black and white on the grey axis; the primaries as the standard's tables give them.
  const expected e[] = {{16, 128, 128}, {235, 128, 128}, {63, 102, 240}, {173, 42, 26}, {32, 240, 118}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.y[i], e[i].y) << i;
    EXPECT_EQ(p.u[i], e[i].u) << i;
    EXPECT_EQ(p.v[i], e[i].v) << i;
  }
}

TEST(picture_scale, chroma_is_the_mean_of_each_square) {
  palette_yuv p{};
  for (int i = 0; i < 256; ++i) {
    p.y[i] = static_cast<std::uint8_t>(i);
    // U rises with the index and V falls, so swapped chroma planes cannot pass.
    p.u[i] = static_cast<std::uint8_t>(i);
    p.v[i] = static_cast<std::uint8_t>(255 - i);
  }
  const std::uint8_t indices[] = {0, 1, 10, 10, //
                                  2, 3, 10, 10};
  std::uint8_t y[8], u[2], v[2];
  indices_to_yuv420(indices, 4, 2, p, y, 4, u, 2, v, 2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(y[i], indices[i]);
  // The added 2 rounds to nearest: 6 / 4 alone would cut down to 1.
  EXPECT_EQ(u[0], 2); // (0 + 1 + 2 + 3 + 2) / 4
  EXPECT_EQ(u[1], 10);
  EXPECT_EQ(v[0], 254); // (255 + 254 + 253 + 252 + 2) / 4
  EXPECT_EQ(v[1], 245);
}

TEST(picture_scale, scale_2_straight_into_yuv_is_the_same_as_through_the_scaled_indices) {
  init_allegro_for_tests();
  BITMAP* picture = create_bitmap_ex(8, 6, 4);
  // The product wraps at 256, but 37 is odd, so the 24 pixels still get 24 different indices.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) picture->line[y][x] = static_cast<unsigned char>(37 * (x + 6 * y));
  std::uint32_t colours[256];
  // The product wraps in 32 bits first, then the shift leaves a scattered 24-bit colour.
  for (int i = 0; i < 256; ++i) colours[i] = 0x9E3779B9u * i >> 8;
  palette_yuv p;
  palette_to_yuv(colours, p);
  const int w = 12, h = 8;
  // One buffer holds all three planes: 96 bytes of Y, then 24 of U from 96 and 24 of V from 120.
  std::vector<std::uint8_t> indices(w * h), through(w * h * 3 / 2), straight(w * h * 3 / 2);
  scale_indices(picture, 2, indices.data());
  indices_to_yuv420(indices.data(), w, h, p, through.data(), w, through.data() + w * h, w / 2,
                    through.data() + w * h * 5 / 4, w / 2);
  // At scale 2 each source pixel fills exactly one chroma square, so the mean is that pixel's own
  // value: (4c + 2) / 4 gives c.
  picture_to_yuv420_at_2(picture, p, straight.data(), w, straight.data() + w * h, w / 2,
                         straight.data() + w * h * 5 / 4, w / 2);
  EXPECT_EQ(straight, through);
  destroy_bitmap(picture);
}
