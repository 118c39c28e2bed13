// Writes fonts into the graphics library's data-file format (uncompressed).
#pragma once

#include <string>
#include <vector>

#include "glyphs.h"

struct named_font {
  std::string name;
  glyph_set glyphs;
};

// Writes the fonts as objects 0, 1, ... in order. False when the file cannot be written.
bool write_font_datafile(const std::string& path, const std::vector<named_font>& fonts);
