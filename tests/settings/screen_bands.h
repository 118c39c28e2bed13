// Reads the lines of text off a screen: each band of pixel rows that holds anything but
// colour 0, from the top, with the colours used in it.
#pragma once

#include <allegro.h>

#include <set>
#include <vector>

struct text_band {
  int top = 0, bottom = 0; // inclusive pixel rows
  std::set<int> colours;
};

inline std::vector<text_band> text_bands(BITMAP* bmp) {
  std::vector<text_band> bands;
  bool in_band = false;
  for (int y = 0; y < bmp->h; y++) {
    std::set<int> row;
    for (int x = 0; x < bmp->w; x++) {
      int c = getpixel(bmp, x, y);
      if (c != 0) row.insert(c);
    }
    if (row.empty()) {
      in_band = false;
      continue;
    }
    if (!in_band) bands.push_back({y, y, {}});
    in_band = true;
    bands.back().bottom = y;
    bands.back().colours.insert(row.begin(), row.end());
  }
  return bands;
}
