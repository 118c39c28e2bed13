// The piece's burst of spokes with its shade, against the same draws made by hand.
#include "view/piece_picture.h"

#include <cstring>
#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/random.h"
#include "harness/scripted_play.h"
#include "view/view_state.h"

namespace {

// The generator as on the first call of a run: it seeds itself with 5489 then.
void fresh_generator() {
  mt_snapshot s;
  std::memset(&s, 0, sizeof s);
  s.index = 625;
  mt_restore(s);
}

class piece_picture : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    saved_generator = mt_save(); // the other tests go on with the numbers they would have had
    g = make_game<simplegame>();
    play = std::make_unique<scripted_play>(*g, plane, 0.05);
    play->new_game();
    play->frame(); // the camera in "Revolving": 2 units above the worm at the origin
  }
  void TearDown() override {
    play.reset();
    mt_restore(saved_generator);
    game_test::TearDown();
  }
  const camera_rig& camera() { return play->view().camera; }

  mt_snapshot saved_generator;
  flat_plane plane;
  std::unique_ptr<simplegame> g;
  std::unique_ptr<scripted_play> play;
};

// The burst drawn again step by step from the same draws of the shared generator (the sparkle is
// the look of the piece, never the game's numbers): 16 spokes from the centre (leading
// a running prey by radius * 1.3 * speed) to pos + v * radius, v a random direction turned away
// from the surface, each in the red ramp at shade (spoke end + 3 * centre) / 4.
void expected_burst(const camera_rig& g, const piece& p, bool smooth, BITMAP* out) {
  const point3 centre = add(p.pos, scale(p.dir, p.radius * 1.3 * p.speed));
  int cx = 0, cy = 0;
  const int sc = project_point(g, 640, 480, centre, p.normal, cx, cy, false);
  if (sc < 0) return;
  for (int k = 0; k < 16; ++k) {
    point3 v = normalise(random_in_ball());
    if (dot(v, p.normal) < 0) v = sub(v, scale(p.normal, 2 * dot(v, p.normal)));
    int ex = 0, ey = 0;
    const int se = project_point(g, 640, 480, add(p.pos, scale(v, p.radius)), v, ex, ey, false);
    if (se < 0) continue;
    if (smooth)
      aaline(out, ex, ey, cx, cy, 192, (se + 3 * sc) / 4);
    else
      line(out, ex, ey, cx, cy, 192 + (se + 3 * sc) / 4);
  }
}

TEST_F(piece_picture, the_burst_has_sixteen_spokes_shaded_between_tip_and_centre) {
  struct burst_case {
    const char* what;
    point3 pos, dir;
    double radius, speed;
    bool antialias;
  } cases[] = {
      {"standing piece", {0.1, 0.05, 0}, {1, 0, 0}, 0.05, 0, false},
      {"running prey", {-0.2, 0.1, 0}, {0, 1, 0}, 0.04, 0.7, false},
      {"antialiased", {0.05, -0.15, 0}, {0.6, 0.8, 0}, 0.05, 0.4, true},
      {"large, near the edge", {0.6, 0.4, 0}, {1, 0, 0}, 0.3, 0, false},
  };
  BITMAP* expected = create_bitmap(screen_buffer->w, screen_buffer->h);
  ASSERT_NE(expected, nullptr);
  for (const burst_case& c : cases) {
    SCOPED_TRACE(c.what);
    piece p;
    p.pos = c.pos;
    p.dir = c.dir;
    p.normal = {0, 0, 1};
    p.radius = c.radius;
    p.speed = c.speed;
    clear_to_color(screen_buffer, 0);
    clear_to_color(expected, 0);
    fresh_generator();
    piece_draw(p, screen_buffer, camera(), c.antialias, shared_random());
    const mt_snapshot after_draw = mt_save();
    fresh_generator();
    expected_burst(camera(), p, c.antialias, expected);
    int differing = 0, red = 0;
    for (int y = 0; y < expected->h; ++y)
      for (int x = 0; x < expected->w; ++x) {
        const int got = getpixel(screen_buffer, x, y);
        differing += got != getpixel(expected, x, y);
        red += got >= 192;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(red, 20);
    // Exactly sixteen directions were drawn from the generator, no more and no fewer.
    EXPECT_EQ(std::memcmp(mt_save().words, after_draw.words, sizeof after_draw.words), 0);
    EXPECT_EQ(mt_save().index, after_draw.index);
  }
  destroy_bitmap(expected);
}

}  // namespace
