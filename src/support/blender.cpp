// The fixed three-quarter blender that skinned frames install for translucent drawing.
#include "support/blender.h"

#include <allegro.h>

namespace {

// (x + (x + y) / 2) / 2 within one channel; the mask keeps each channel's bits apart.
inline unsigned long blend_channel(unsigned long x, unsigned long y, unsigned long mask) {
  const unsigned long cx = x & mask;
  const unsigned long cy = y & mask;
  return ((cx + (((cx + cy) >> 1) & mask)) >> 1) & mask;
}

} // namespace

unsigned long quarter_blend15(unsigned long x, unsigned long y, unsigned long) {
  return blend_channel(x, y, 0x7c00) | blend_channel(x, y, 0x3e0) | blend_channel(x, y, 0x1f);
}

unsigned long quarter_blend16(unsigned long x, unsigned long y, unsigned long) {
  return blend_channel(x, y, 0xf800) | blend_channel(x, y, 0x7e0) | blend_channel(x, y, 0x1f);
}

unsigned long quarter_blend24(unsigned long x, unsigned long y, unsigned long) {
  return blend_channel(x, y, 0xff0000) | blend_channel(x, y, 0xff00) |
         blend_channel(x, y, 0xff);
}

void set_quarter_blender(int r, int g, int b) {
  set_blender_mode(quarter_blend15, quarter_blend16, quarter_blend24, r, g, b, 0);
}
