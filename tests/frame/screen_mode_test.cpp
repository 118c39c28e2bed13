// The screen mode request and its fallback to the automatic driver.
#include <gtest/gtest.h>

#include <vector>

#include <allegro.h>

#include "frame/screen_mode.h"

namespace {

struct mode_call {
  int card, w, h, vw, vh;
};
// The fake is handed over as a plain function, so its record and its remaining failures live
// outside it. Each case resets both.
std::vector<mode_call> calls;
int failures_left = 0;

int fake_set_mode(int card, int w, int h, int vw, int vh) {
  // Recorded before the outcome is decided, so refused requests show up in the list too.
  calls.push_back({card, w, h, vw, vh});
  if (failures_left > 0) {
    --failures_left;
    // Follows Allegro's set_gfx_mode: 0 for success, nonzero for failure.
    return -1;
  }
  return 0;
}

TEST(OpenScreen, AsksForTheChosenKindThenFallsBackToAutomatic) {
  struct {
    bool windowed;
    int failures;
    bool opened;
    std::vector<int> cards;
  } cases[] = {
      {true, 0, true, {GFX_AUTODETECT_WINDOWED}},
      {false, 0, true, {GFX_AUTODETECT_FULLSCREEN}},
      {true, 1, true, {GFX_AUTODETECT_WINDOWED, GFX_AUTODETECT}},
      {false, 1, true, {GFX_AUTODETECT_FULLSCREEN, GFX_AUTODETECT}},
      {false, 2, false, {GFX_AUTODETECT_FULLSCREEN, GFX_AUTODETECT}},
  };
  for (const auto& c : cases) {
    calls.clear();
    failures_left = c.failures;
    EXPECT_EQ(open_screen(c.windowed, fake_set_mode), c.opened);
    // Stops here on a different count, since the loop below indexes both lists.
    ASSERT_EQ(calls.size(), c.cards.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].card, c.cards[i]);
      EXPECT_EQ(calls[i].w, 640);
      EXPECT_EQ(calls[i].h, 480);
      // A virtual size of 0 by 0 asks Allegro for no particular one.
      EXPECT_EQ(calls[i].vw, 0);
      EXPECT_EQ(calls[i].vh, 0);
    }
  }
}

} // namespace
