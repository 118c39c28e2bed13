// Whole-number scaling: one row widened, then copied for the rows it covers.
#include "export/picture_scale.h"

#include <cstring>

// Turns pictures of palette indices into enlarged indices, 32-bit colours or planar YUV. Colour
// arithmetic is done per palette, not per pixel: palette_colours makes the 32-bit table,
// palette_to_yuv derives its tables from that one, and the picture functions then only look
// indices up, averaging chroma where four pixels share it. The tables must therefore be made again
// when the palette changes. No state is kept between calls.
void palette_colours(const RGB* palette, std::uint32_t out[256]) {
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t r = _rgb_scale_6[palette[i].r & 63];
    const std::uint32_t g = _rgb_scale_6[palette[i].g & 63];
    const std::uint32_t b = _rgb_scale_6[palette[i].b & 63];
    out[i] = r << 16 | g << 8 | b;
  }
}

void scale_indices(const BITMAP* picture, int scale, std::uint8_t* out) {
  const int w = picture->w, row = w * scale;
  for (int y = 0; y < picture->h; ++y) {
    const std::uint8_t* in = picture->line[y];
    // Each source row covers scale output rows: at width 640 and scale 3 a row is 1920 bytes, so
    // source row 2 starts at 2 * 3 * 1920 = 11520.
    std::uint8_t* first = out + static_cast<std::size_t>(y) * scale * row;
    if (scale == 1) {
      std::memcpy(first, in, w);
      continue;
    }
    std::uint8_t* o = first;
    for (int x = 0; x < w; ++x, o += scale) std::memset(o, in[x], scale);
    for (int k = 1; k < scale; ++k) std::memcpy(first + k * row, first, row);
  }
}

// stride counts pixels, not bytes, hence the sizeof only in the memcpy length. Pixels between the
// row's end and the stride are left untouched.
void scale_colours(const BITMAP* picture, const std::uint32_t colours[256], int scale,
                   std::uint32_t* out, int stride) {
  const int w = picture->w, row = w * scale;
  for (int y = 0; y < picture->h; ++y) {
    const std::uint8_t* in = picture->line[y];
    std::uint32_t* first = out + static_cast<std::size_t>(y) * scale * stride;
    std::uint32_t* o = first;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colours[in[x]];
      for (int k = 0; k < scale; ++k) *o++ = c;
    }
    for (int k = 1; k < scale; ++k)
      std::memcpy(first + static_cast<std::size_t>(k) * stride, first, row * sizeof *first);
  }
}

namespace {

constexpr double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb; // BT.709

std::uint8_t rounded(double x) {
  return static_cast<std::uint8_t>(x < 0 ? 0 : x > 255 ? 255 : x + 0.5);
}

}  // namespace

// The divisors bring both colour differences to -0.5..0.5. White gives 235, 128, 128; pure blue
// has luma 0.0722, so y = 16 + 15.81, rounded to 32, and u = 128 + 112 = 240.
void palette_to_yuv(const std::uint32_t colours[256], palette_yuv& out) {
  for (int i = 0; i < 256; ++i) {
    const double r = (colours[i] >> 16 & 255) / 255.0;
    const double g = (colours[i] >> 8 & 255) / 255.0;
    const double b = (colours[i] & 255) / 255.0;
    const double luma = kr * r + kg * g + kb * b;
    out.y[i] = rounded(16 + 219 * luma);
    out.u[i] = rounded(128 + 224 * (b - luma) / (2 * (1 - kb)));
    out.v[i] = rounded(128 + 224 * (r - luma) / (2 * (1 - kr)));
  }
}

// Takes two rows and two columns at a time, so an odd width or height would read and write past
// the edge. Adding 2 before the shift rounds the mean: 100, 100, 101 and 102 sum to 403, and 405
// >> 2 is 101.
void indices_to_yuv420(const std::uint8_t* indices, int width, int height, const palette_yuv& p,
                       std::uint8_t* y, int y_stride, std::uint8_t* u, int u_stride,
                       std::uint8_t* v, int v_stride) {
  for (int row = 0; row < height; row += 2) {
    const std::uint8_t* top = indices + static_cast<std::size_t>(row) * width;
    const std::uint8_t* bottom = top + width;
    std::uint8_t* y0 = y + static_cast<std::size_t>(row) * y_stride;
    std::uint8_t* y1 = y0 + y_stride;
    std::uint8_t* uo = u + static_cast<std::size_t>(row / 2) * u_stride;
    std::uint8_t* vo = v + static_cast<std::size_t>(row / 2) * v_stride;
    for (int x = 0; x < width; x += 2) {
      const int a = top[x], b = top[x + 1], c = bottom[x], d = bottom[x + 1];
      y0[x] = p.y[a];
      y0[x + 1] = p.y[b];
      y1[x] = p.y[c];
      y1[x + 1] = p.y[d];
      uo[x / 2] = static_cast<std::uint8_t>((p.u[a] + p.u[b] + p.u[c] + p.u[d] + 2) >> 2);
      vo[x / 2] = static_cast<std::uint8_t>((p.v[a] + p.v[b] + p.v[c] + p.v[d] + 2) >> 2);
    }
  }
}

// At scale 2 a chroma plane has the picture's own size, so U and V are indexed by the unscaled row
// and x, while Y uses twice both.
void picture_to_yuv420_at_2(const BITMAP* picture, const palette_yuv& p, std::uint8_t* y,
                            int y_stride, std::uint8_t* u, int u_stride, std::uint8_t* v,
                            int v_stride) {
  for (int row = 0; row < picture->h; ++row) {
    const std::uint8_t* in = picture->line[row];
    std::uint8_t* y0 = y + static_cast<std::size_t>(2 * row) * y_stride;
    std::uint8_t* uo = u + static_cast<std::size_t>(row) * u_stride;
    std::uint8_t* vo = v + static_cast<std::size_t>(row) * v_stride;
    for (int x = 0; x < picture->w; ++x) {
      const int c = in[x];
      y0[2 * x] = y0[2 * x + 1] = p.y[c];
      uo[x] = p.u[c];
      vo[x] = p.v[c];
    }
    // The second Y row equals the first; copying only 2 * w bytes leaves the stride's padding
    // alone.
    std::memcpy(y0 + y_stride, y0, static_cast<std::size_t>(2 * picture->w));
  }
}
