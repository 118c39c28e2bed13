// Copies the graphics library's built-in 8x8 font, glyph by glyph, by drawing it into a bitmap.
#include <allegro.h>

#include "glyphs.h"

namespace {

bool font_has(FONT* f, int c) {
  for (int r = 0; r < get_font_ranges(f); ++r)
    if (c >= get_font_range_begin(f, r) && c <= get_font_range_end(f, r)) return true;
  return false;
}

} // namespace

glyph_set builtin_font_cells(int first, int last) {
  constexpr int cell = 8;
  glyph_set set;
  set.first = first;
  BITMAP* canvas = create_bitmap_ex(8, cell, cell);
  for (int c = first; c <= last; ++c) {
    mono_glyph g = blank_glyph(cell, cell);
    if (font_has(font, c)) {
      clear_to_color(canvas, 0);
      char text[2] = {char(c), 0}; // the 8-bit text encoding is selected by the caller
      textout_ex(canvas, font, text, 0, 0, 1, 0);
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
          if (getpixel(canvas, x, y) == 1) g.set_pixel(x, y);
    }
    set.glyphs.push_back(g);
  }
  destroy_bitmap(canvas);
  return set;
}
