// Monochrome glyph sets as the data-file generator passes them around.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One character cell: rows of packed bits, most significant bit leftmost.
struct mono_glyph {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bits; // height * ((width + 7) / 8) bytes

  int row_bytes() const { return (width + 7) / 8; }
  bool pixel(int x, int y) const { return (bits[y * row_bytes() + x / 8] >> (7 - x % 8)) & 1; }
  void set_pixel(int x, int y) { bits[y * row_bytes() + x / 8] |= std::uint8_t(0x80 >> (x % 8)); }
};

mono_glyph blank_glyph(int width, int height);

// A font as one contiguous run of characters starting at `first`.
struct glyph_set {
  int first = 0;
  std::vector<mono_glyph> glyphs;
  int last() const { return first + int(glyphs.size()) - 1; }
};

// Reads a PCF bitmap font (optionally gzip-compressed) and returns the cells for the characters
// first..last, each the font's full height and its advance width; characters the font lacks become
// blank cells. Returns false with a reason in `error` when the file cannot be used.
bool read_pcf_font(const std::string& path, int first, int last, glyph_set& out, std::string& error);

// The graphics library's built-in 8x8 font, cells for first..last (blank where it has no glyph).
glyph_set builtin_font_cells(int first, int last);

// Removes rows that are empty in every glyph, from the top and from the bottom, but never more than
// needed to reach `max_height`. Returns the resulting height.
int trim_rows(glyph_set& set, int max_height);
