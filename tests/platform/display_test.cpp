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

// The picture centred on the screen, and a click at its corners, at the edges of a corner's
// k x k block, in the middle and beyond the picture, landing on the picture pixel under it.
TEST(DisplayPlace, AClickLandsOnThePicturePixelUnderItAtTheCornersAndTheMiddle) {
  struct place_case {
    int w, h, k;
    int left, top;
  };
  const place_case places[] = {
      {640, 480, 1, 0, 0},     {1280, 960, 2, 0, 0},     {1920, 1080, 2, 320, 60},
      {2560, 1440, 3, 320, 0}, {3840, 2160, 4, 640, 120}, {5120, 2880, 6, 640, 0},
      {1366, 768, 1, 363, 144},
  };
  for (const place_case& c : places) {
    const picture_place p = centred_picture(c.w, c.h, c.k);
    EXPECT_EQ(p.left, c.left) << c.w << "x" << c.h;
    EXPECT_EQ(p.top, c.top) << c.w << "x" << c.h;
    EXPECT_EQ(p.k, c.k) << c.w << "x" << c.h;
  }

  struct click_case {
    int w, h, k;
    int screen_x, screen_y;
    int x, y;
  };
  const click_case clicks[] = {
      {640, 480, 1, 0, 0, 0, 0},           {640, 480, 1, 639, 479, 639, 479},
      {640, 480, 1, 320, 240, 320, 240},   {640, 480, 1, 639, 0, 639, 0},
      // 2x on 1920x1080, from 320,60 to 1599,1019.
      {1920, 1080, 2, 320, 60, 0, 0},      {1920, 1080, 2, 321, 61, 0, 0},
      {1920, 1080, 2, 322, 62, 1, 1},      {1920, 1080, 2, 1599, 1019, 639, 479},
      {1920, 1080, 2, 1598, 1018, 639, 479}, {1920, 1080, 2, 1597, 1017, 638, 478},
      {1920, 1080, 2, 1599, 60, 639, 0},   {1920, 1080, 2, 320, 1019, 0, 479},
      {1920, 1080, 2, 960, 540, 320, 240}, {1920, 1080, 2, 959, 539, 319, 239},
      {1920, 1080, 2, 319, 59, 0, 0},      {1920, 1080, 2, 0, 0, 0, 0},
      {1920, 1080, 2, 1919, 1079, 639, 479}, {1920, 1080, 2, 1600, 1020, 639, 479},
      // 3x on 2560x1440, from 320,0 to 2239,1439.
      {2560, 1440, 3, 320, 0, 0, 0},       {2560, 1440, 3, 322, 2, 0, 0},
      {2560, 1440, 3, 323, 3, 1, 1},       {2560, 1440, 3, 2239, 1439, 639, 479},
      {2560, 1440, 3, 2237, 1437, 639, 479}, {2560, 1440, 3, 2236, 1436, 638, 478},
      {2560, 1440, 3, 1280, 720, 320, 240}, {2560, 1440, 3, 1279, 719, 319, 239},
      {2560, 1440, 3, 319, 0, 0, 0},       {2560, 1440, 3, 2240, 0, 639, 0},
  };
  for (const click_case& c : clicks) {
    int x = -1, y = -1;
    picture_pixel_at(centred_picture(c.w, c.h, c.k), c.screen_x, c.screen_y, &x, &y);
    EXPECT_EQ(x, c.x) << c.w << "x" << c.h << " at " << c.screen_x << "," << c.screen_y;
    EXPECT_EQ(y, c.y) << c.w << "x" << c.h << " at " << c.screen_x << "," << c.screen_y;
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
