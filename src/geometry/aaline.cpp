// Wu-style antialiased line on a palette ramp, with a 16-bit fixed-point error term.
#include "geometry/aaline.h"

#include <cstdint>
#include <cstdlib>

#include "geometry/pixel_writer.h"

namespace {

bool inside_clip(const BITMAP* bmp, int x, int y) {
  return x >= bmp->cl && x < bmp->cr && y >= bmp->ct && y < bmp->cb;
}

// The fraction per step, in 1/65536, by which the line drifts off its major axis.
std::uint16_t error_step(int minor, int major) {
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(minor) << 16) /
                                    static_cast<std::uint64_t>(major));
}

// Lines that are not horizontal, vertical or diagonal; (x0, y0) is the upper end.
void draw_sloped(const pixel_writer& pixels, int x0, int y0, int x1, int y1, int dx, int dy, int sx, int base,
                 int shade) {
  const int full = base + shade;
  const unsigned s1 = static_cast<unsigned>(shade + 1);
  std::uint16_t err = 0;
  pixels.put(x0, y0, full);
  if (dy > dx) {
    const std::uint16_t step = error_step(dx, dy);
    int xn = x0 + sx;
    for (int i = 0; i < dy - 1; ++i) {
      std::uint16_t old = err;
      err = static_cast<std::uint16_t>(err + step);
      if (err <= old) {  // wrapped: the line has moved one column over
        x0 = xn;
        xn += sx;
      }
      ++y0;
      int w = static_cast<int>((err * s1) >> 16);
      pixels.put(x0, y0, full - w);
      pixels.put(xn, y0, base + w);
    }
  } else {
    const std::uint16_t step = error_step(dy, dx);
    int yn = y0 + 1;
    for (int i = 0; i < dx - 1; ++i) {
      std::uint16_t old = err;
      err = static_cast<std::uint16_t>(err + step);
      if (err <= old) {  // wrapped: the line has moved one row down
        y0 = yn;
        ++yn;
      }
      x0 += sx;
      int w = static_cast<int>((err * s1) >> 16);
      pixels.put(x0, y0, full - w);
      pixels.put(x0, yn, base + w);
    }
  }
  pixels.put(x1, y1, full);
}

}  // namespace

void aaline(BITMAP* bmp, int x0, int y0, int x1, int y1, int base, int shade) {
  const int clip = bmp->clip;
  // A line wholly inside the clip rectangle needs no per-pixel test.
  if (clip && inside_clip(bmp, x0, y0) && inside_clip(bmp, x1, y1)) bmp->clip = 0;

  if (y0 > y1) {
    int t = x0; x0 = x1; x1 = t;
    t = y0; y0 = y1; y1 = t;
  }
  const int dx = std::abs(x1 - x0);
  const int sx = x1 > x0 ? 1 : -1;
  const int dy = y1 - y0;
  const int full = base + shade;

  if (dy == 0) {
    bmp->vtable->hline(bmp, x0, y0, x1, full);
  } else if (dx == 0) {
    bmp->vtable->vline(bmp, x0, y0, y1, full);
  } else if (dx == dy) {
    const pixel_writer pixels(bmp);
    for (int k = 0; k <= dy; ++k) pixels.put(x0 + k * sx, y0 + k, full);
  } else {
    draw_sloped(pixel_writer(bmp), x0, y0, x1, y1, dx, dy, sx, base, shade);
  }

  bmp->clip = clip;
}
