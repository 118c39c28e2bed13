// The play screen's picture is the view's: a game played through the play loop, in a look that
// the settings give, then its recording stepped again and drawn by view/ alone, with a look
// value written out by hand, into a memory bitmap of its own: the same frame, pixel for pixel.
#include <gtest/gtest.h>

#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "geometry/random.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "playfields/catalog.h"
#include "screens/look_settings.h"
#include "screens/play_loop.h"
#include "screens/test_seams.h"
#include "support/highscore_entry.h"
#include "view/game_view.h"

namespace {

constexpr int frames_played = 150; // 2.5 s at 60 frames a second: the surface still named
constexpr std::uint32_t seed = 3; // the prey in view at the end
const wormgame* playing = nullptr;

// Weaving left and right, now and then fast; Escape once the frames are played.
bool weaving_keys(int code) {
  const int frame = playing ? static_cast<int>(playing->recording.frame_count()) : 0;
  if (code == KEY_ESC) return frame >= frames_played;
  if (code == KEY_LEFT) return frame / 30 % 2 == 0;
  if (code == KEY_RIGHT) return frame / 30 % 2 == 1;
  return code == KEY_UP && frame / 45 % 2 == 1;
}

int differing_pixels(BITMAP* a, BITMAP* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

class play_picture : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    surface = surface_with_key("peanut");
    ASSERT_NE(surface, nullptr);
    display = create_bitmap(640, 480);
    picture = create_bitmap(640, 480);
    screens_seams().display = display;
    platform_seams().key_state = weaving_keys;
    set_fixed_frame_time(1.0 / 60);
  }
  void TearDown() override {
    playing = nullptr;
    platform_seams().key_state = nullptr;
    set_frame_clock(nullptr, 0);
    screens_seams().display = nullptr;
    destroy_bitmap(picture);
    destroy_bitmap(display);
    game_test::TearDown();
  }
  playfield* surface = nullptr;
  BITMAP* display = nullptr;
  BITMAP* picture = nullptr;
};

TEST_F(play_picture, the_view_draws_the_play_screens_frame_into_a_bitmap_of_its_own) {
  // A look far from the defaults, in the settings the play loop reads.
  settings->cameramode = camera_tracking;
  settings->trackingangle = 2;
  settings->smoothing = 2;
  settings->antialias = true;
  settings->stars = 2;
  settings->starspeed = 3; // fast enough that stars leave the ball and come back at random
  settings->detaillevel = 1;
  surface->prepare(mesh_from_settings(*settings));
  const mt_snapshot shared_before = mt_save();

  auto played = make_game<huntgame>();
  played->surface = surface;
  played->reset(seed);
  playing = played.get();
  auto play_view = std::make_unique<view_state>();
  const highscore_entry record; // the table's best: nobody yet
  score_lines lines;
  lines.record = &record;
  lines.name_surface = true;
  ASSERT_EQ(play_game(*played, *play_view, lines), play_end::paused);
  ASSERT_TRUE(played->running);
  ASSERT_EQ(played->recording.frame_count(), static_cast<std::uint32_t>(frames_played));
  // screen_buffer holds the play screen's last frame; the display shows it dimmed.

  // The same frames again, by the step, the view and the shared generator alone.
  mt_restore(shared_before);
  look l;
  l.camera_mode = camera_tracking;
  l.tracking_angle = 2;
  l.inertia = 2;
  l.detail = 1;
  l.surface = surface_wireframe;
  l.antialias = true;
  l.stars = 2;
  l.star_speed = 3;
  auto replayed = make_game<huntgame>();
  replayed->surface = surface;
  replayed->reset(seed);
  auto own_view = std::make_unique<view_state>();
  frame_reader frames(played->recording.frame_bytes());
  int stepped = 0;
  for (recorded_frame f; frames.next(f); ++stepped) {
    replayed->step(f.micros, f.input);
    follow_game(*own_view, l, *replayed, replayed->frame_time);
    draw_game(picture, l, *own_view, *replayed, lines);
  }
  EXPECT_EQ(stepped, frames_played);
  EXPECT_EQ(replayed->checksum(), played->checksum());
  EXPECT_EQ(differing_pixels(picture, screen_buffer), 0);

  // Not an empty picture: the stars, the surface, the worm, the prey and the lines all show.
  int ramps[4] = {};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = getpixel(picture, x, y);
      if (c >= 32) ++ramps[c / 64];
    }
  for (int ramp = 0; ramp < 4; ++ramp) EXPECT_GT(ramps[ramp], 20) << "ramp " << ramp;
  EXPECT_GT(differing_pixels(picture, display), 1000) << "the display shows the frame dimmed";
}

}  // namespace
