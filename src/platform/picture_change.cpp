// The changed rectangle: whole rows compared first (most are the same), the edges of a changed
// row found from both ends, eight pixels at a time.
#include "platform/picture_change.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Eight pixels at a time from each end, then the pixel itself.
std::uint64_t eight(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int first_difference(const unsigned char* a, const unsigned char* b, int width) {
  int x = 0;
  while (x + 8 <= width && eight(a + x) == eight(b + x)) x += 8;
  while (a[x] == b[x]) ++x; // the row differs somewhere
  return x;
}

int last_difference(const unsigned char* a, const unsigned char* b, int width) {
  int x = width;
  while (x >= 8 && eight(a + x - 8) == eight(b + x - 8)) x -= 8;
  while (a[x - 1] == b[x - 1]) --x;
  return x - 1;
}

} // namespace

picture_area changed_area(const unsigned char* const* now, const unsigned char* before, int width,
                          int height) {
  int top = -1, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = now[y];
    const unsigned char* old = before + static_cast<long>(y) * width;
    if (std::memcmp(row, old, width) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first_difference(row, old, width));
    right = std::max(right, last_difference(row, old, width));
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}
