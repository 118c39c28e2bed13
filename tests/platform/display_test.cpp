// The picture's scale on a desktop: full screen at the desktop's size, or a window that fits.
#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

TEST(DisplayFactor, FullScreenAndWindowOnCommonDesktops) {
  struct {
    int w, h, asked;
    int full, window;
  } cases[] = {
      // The largest factor that fits; a window keeps 10% of each side free.
      {640, 480, 0, 1, 1},
      {800, 600, 0, 1, 1},
      {1024, 768, 0, 1, 1},
      {1280, 960, 0, 2, 1},
      {1366, 768, 0, 1, 1},
      {1280, 1024, 0, 2, 1},
      {1920, 1080, 0, 2, 2},
      {1920, 1200, 0, 2, 2},
      {2560, 1440, 0, 3, 2},
      {3440, 1440, 0, 3, 2},
      {3840, 2160, 0, 4, 4},
      {5120, 2880, 0, 6, 5},
      {7680, 4320, 0, 9, 8},
      // Portrait and narrow desktops: the width decides.
      {1080, 1920, 0, 1, 1},
      // Too small for the picture: no full screen at that size, a window of 1 all the same.
      {639, 480, 0, 0, 1},
      {640, 479, 0, 0, 1},
      {0, 0, 0, 0, 1},
      // An asked factor is reduced to what fits, never raised.
      {3840, 2160, 1, 1, 1},
      {3840, 2160, 2, 2, 2},
      {3840, 2160, 3, 3, 3},
      {3840, 2160, 8, 4, 4},
      {1920, 1080, 3, 2, 2},
      {1920, 1080, 8, 2, 2},
      {7680, 4320, 8, 8, 8},
      // Outside 1-8 the choice is automatic.
      {3840, 2160, 9, 4, 4},
      {3840, 2160, -1, 4, 4},
      {640, 480, 5, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(full_screen_factor(c.w, c.h, c.asked), c.full)
        << c.w << "x" << c.h << " asked " << c.asked;
    EXPECT_EQ(window_factor(c.w, c.h, c.asked), c.window)
        << c.w << "x" << c.h << " asked " << c.asked;
  }
}

TEST(DisplayFactor, ClosedDisplayIsThePictureItself) {
  close_display(); // nothing open: harmless
  EXPECT_EQ(display_factor(), 1);
  present_display(); // nothing to show: harmless
  // Without a display of its own every step is drawn, however fast they come (the tests' loops).
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(display_shows_step());
}

}  // namespace
