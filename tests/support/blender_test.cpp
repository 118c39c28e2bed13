// The three-quarter blender: per-channel arithmetic and its installation for drawing.
#include "support/blender.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "common/allegro_env.h"

namespace {

// Ties a blend function to the bit fields of its pixel format, so that the tests below can run the
// same per-channel checks on each format.
struct channel_layout {
  const char* name;
  unsigned long (*blend)(unsigned long, unsigned long, unsigned long);
  unsigned long masks[3]; // red, green, blue
};

const channel_layout layouts[] = {
    {"15-bit", quarter_blend15, {0x7c00, 0x3e0, 0x1f}},
    {"16-bit", quarter_blend16, {0xf800, 0x7e0, 0x1f}},
    {"24/32-bit", quarter_blend24, {0xff0000, 0xff00, 0xff}},
};

// Counts the zero bits below the mask's lowest set bit, e.g. 5 for 0x7e0. The mask must not be
// zero, or the loop would find no set bit to stop at.
int shift_of(unsigned long mask) {
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  return shift;
}

unsigned long channel(unsigned long colour, unsigned long mask) {
  return (colour & mask) >> shift_of(mask);
}

TEST(QuarterBlender, WhiteOverBlackGivesThreeQuartersInEveryChannel) {
  // Both halvings round down: a full 5-bit channel gives (31 + 15) >> 1 = 23, and the 6-bit green
  // of 16-bit colour gives (63 + 31) >> 1 = 47.
  EXPECT_EQ(quarter_blend15(0x7fff, 0, 255), (23ul << 10) | (23ul << 5) | 23ul);
  EXPECT_EQ(quarter_blend16(0xffff, 0, 255), (23ul << 11) | (47ul << 5) | 23ul);
  EXPECT_EQ(quarter_blend24(0xffffff, 0, 255), 0xbfbfbful); // 191 = 0xbf
  // Black over white keeps a quarter of the white.
  EXPECT_EQ(quarter_blend24(0, 0xffffff, 0), 0x3f3f3ful);
}

TEST(QuarterBlender, EachChannelFollowsTheFormulaAndStaysInItsBits) {
  for (const channel_layout& layout : layouts) {
    for (int c = 0; c < 3; ++c) {
      const unsigned long mask = layout.masks[c];
      const unsigned long top = mask >> shift_of(mask);
      // Both ends of the range and odd values next to even ones, where the rounding shows: 1 over
      // 0 gives 0, but 1 over 1 gives 1.
      const unsigned long samples[] = {0, 1, 2, top / 2, top - 1, top};
      for (unsigned long a : samples) {
        for (unsigned long b : samples) {
          const unsigned long x = a << shift_of(mask);
          const unsigned long y = b << shift_of(mask);
          const unsigned long result = layout.blend(x, y, 0);
          EXPECT_EQ(channel(result, mask), (a + ((a + b) >> 1)) >> 1)
              << layout.name << " channel " << c << " x " << a << " y " << b;
          // The other channels are zero in both inputs, so a bit outside the mask can only have
          // come from this channel.
          EXPECT_EQ(result & ~mask, 0ul)
              << layout.name << " channel " << c << " carried into a neighbour";
        }
      }
    }
  }
}

TEST(QuarterBlender, ChannelsBlendIndependently) {
  // Full red over full blue, and a mixed colour over its complement: every channel on its own.
  for (const channel_layout& layout : layouts) {
    const unsigned long all = layout.masks[0] | layout.masks[1] | layout.masks[2];
    // Green without its top bit: in 15-bit colour 0x3e0 & 0x1f0 = 0x1e0, or 15 of 31. The
    // complement then holds 16, and the blend is (15 + 15) >> 1 = 15.
    const unsigned long x = layout.masks[0] | (layout.masks[1] & (layout.masks[1] >> 1));
    const unsigned long y = all & ~x;
    // The expected value has no term for the third argument; the tests pass 0, 128 and 255 for it.
    const unsigned long result = layout.blend(x, y, 128);
    for (unsigned long mask : layout.masks) {
      const unsigned long a = channel(x, mask), b = channel(y, mask);
      EXPECT_EQ(channel(result, mask), (a + ((a + b) >> 1)) >> 1) << layout.name;
    }
    EXPECT_EQ(result & ~all, 0ul) << layout.name;
  }
}

TEST(QuarterBlender, InstalledBlenderDrivesTranslucentSprites) {
  init_allegro_for_tests();
  // draw_trans_sprite blends through whichever blender is installed, so this has to come before
  // the drawing.
  set_quarter_blender(0, 0, 0);
  const struct {
    int depth;
    const channel_layout& layout;
  } cases[] = {{15, layouts[0]}, {16, layouts[1]}, {32, layouts[2]}};
  for (const auto& c : cases) {
    BITMAP* target = create_bitmap_ex(c.depth, 4, 4);
    BITMAP* sprite = create_bitmap_ex(c.depth, 4, 4);
    ASSERT_TRUE(target && sprite);
    clear_to_color(target, makecol_depth(c.depth, 0, 0, 0));
    clear_to_color(sprite, makecol_depth(c.depth, 255, 255, 255));
    draw_trans_sprite(target, sprite, 0, 0);
    const unsigned long drawn = static_cast<unsigned long>(getpixel(target, 2, 2));
    const unsigned long white = static_cast<unsigned long>(makecol_depth(c.depth, 255, 255, 255));
    // The sprite's pixel is the blender's first argument and the target's the second; swapped,
    // white would keep only a quarter.
    EXPECT_EQ(drawn, c.layout.blend(white, 0, 0)) << c.depth << " bits";
    const unsigned long red = c.layout.masks[0];
    // A fixed number, so the check does not rest on the blend function alone.
    EXPECT_EQ(channel(drawn, red), c.depth == 32 ? 191ul : 23ul) << c.depth << " bits";
    destroy_bitmap(sprite);
    destroy_bitmap(target);
  }
}

} // namespace
