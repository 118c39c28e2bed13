// Reads the lines of text off a screen: each band of pixel rows that holds anything but
// colour 0, from the top, with the colours used in it.
#pragma once

#include <allegro.h>

#include <set>
#include <vector>

struct text_band {
  int top = 0, bottom = 0; // inclusive pixel rows
  int left = 0, right = 0; // inclusive pixel columns
  std::set<int> colours;
};

// Colours above `highest` (the game's ramps behind a dialog) count as background.
inline std::vector<text_band> text_bands(BITMAP* bmp, int highest = 255) {
  std::vector<text_band> bands;
  bool in_band = false;
  for (int y = 0; y < bmp->h; y++) {
    std::set<int> row;
    int left = bmp->w, right = -1;
    for (int x = 0; x < bmp->w; x++) {
      int c = getpixel(bmp, x, y);
      if (c == 0 || c > highest) continue;
      row.insert(c);
      if (x < left) left = x;
      right = x;
    }
    if (row.empty()) {
      in_band = false;
      continue;
    }
    if (!in_band) bands.push_back({y, y, left, right, {}});
    in_band = true;
    text_band& b = bands.back();
    b.bottom = y;
    if (left < b.left) b.left = left;
    if (right > b.right) b.right = right;
    bands.back().colours.insert(row.begin(), row.end());
  }
  return bands;
}
