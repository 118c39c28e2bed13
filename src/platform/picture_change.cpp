// The changed rectangle: whole rows compared first (most are the same), the edges of a changed
// row found from both ends.
#include "platform/picture_change.h"

#include <algorithm>
#include <cstring>

picture_area changed_area(const unsigned char* const* now, const unsigned char* before, int width,
                          int height) {
  int top = -1, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = now[y];
    const unsigned char* old = before + static_cast<long>(y) * width;
    if (std::memcmp(row, old, width) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    int first = 0, last = width - 1;
    while (row[first] == old[first]) ++first; // the row differs somewhere
    while (row[last] == old[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}
