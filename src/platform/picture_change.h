// What changed in the picture since it was last shown: the one rectangle that holds every
// changed pixel, so that only that part is sent and scaled again.
#pragma once

struct picture_area {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// The smallest rectangle holding every pixel where the rows of `now` (height rows of `width`
// bytes) differ from `before` (the same, one row after another); empty where none does.
picture_area changed_area(const unsigned char* const* now, const unsigned char* before, int width,
                          int height);
