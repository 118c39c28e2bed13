// Dimming: each palette index to half its step within its ramp.
#include "view/dimming.h"

#include "view/ghost_picture.h"

namespace {

// Halves the brightness step of a palette index within its ramp.
int dimmed(int c) {
  if (c > 63) return (c & 0xC0) + ((c & 0x3F) >> 1);
  if (c >= 32) return (c & 0xE0) + ((c & 0x1F) >> 1);
  if (in_ghost_ramp(c)) return ghost_ramp_first + (c - ghost_ramp_first) / 2;
  return c;
}

} // namespace

void dim_picture(BITMAP* bmp) {
  if (!bmp) return;
  const int w = bmp->w;
  const int h = bmp->h;
  acquire_bitmap(bmp);
  for (int row = 0; row < h; ++row) {
    int k = 3 * row;
    int y = k % h + k / h;
    if (y >= h) continue; // only when h is not a multiple of 3
    for (int x = 0; x < w; ++x) putpixel(bmp, x, y, dimmed(getpixel(bmp, x, y)));
  }
  release_bitmap(bmp);
}
