// Plotting single pixels of an 8-bit memory bitmap as the library's putpixel does, without its
// call through the bitmap's table and bank switch for every pixel.
#pragma once

#include <allegro.h>
#include <allegro/internal/aintern.h>

// Takes the drawing mode and colour map when made: make one per drawing pass, after
// drawing_mode. In the solid and translucent modes on an 8-bit memory bitmap it writes the
// pixel itself (the colour, or the colour map's entry for colour over the old pixel), clipped
// like putpixel; anything else (another mode or bitmap, a colour outside 0..255) is left to
// the library's putpixel.
class pixel_writer {
 public:
  explicit pixel_writer(BITMAP* bmp)
      : bmp_(bmp),
        map_(color_map),
        trans_(_drawing_mode == DRAW_MODE_TRANS),
        direct_(is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 8 &&
                (_drawing_mode == DRAW_MODE_SOLID || (trans_ && map_))) {}

  void put(int x, int y, int colour) const {
    if (!direct_ || colour < 0 || colour > max_index) {
      bmp_->vtable->putpixel(bmp_, x, y, colour);
      return;
    }
    if (bmp_->clip && (x < bmp_->cl || x >= bmp_->cr || y < bmp_->ct || y >= bmp_->cb)) return;
    unsigned char* p = bmp_->line[y] + x;
    *p = trans_ ? map_->data[colour][*p] : static_cast<unsigned char>(colour);
  }

 private:
  static constexpr int max_index = 255;
  BITMAP* bmp_;
  const COLOR_MAP* map_;
  bool trans_;
  bool direct_;
};
