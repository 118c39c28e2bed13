// The view's camera inertia in whole games: exact at "None", lagging but rigid above it.
#include <cstring>
#include <memory>

#include "game/game_modes.h"
#include "harness/scripted_play.h"
#include "game/game_fixture.h"
#include "geometry/camera.h"
#include "geometry/quaternion.h"
#include "platform/keys.h"
#include "playfields/catalog.h"
#include "view/view_state.h"

namespace {

// Compares bytes, so it is stricter than == on doubles: 0.0 and -0.0 count as different.
bool same_bits(const matrix4& a, const matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares orientation alone, so a camera that lags only in position gives a gap of 0.
double angle_gap(const matrix4& a, const matrix4& b) {
  return rotation_angle(quaternion_from_axes(a), quaternion_from_axes(b));
}

// Largest departure from a right-handed orthonormal frame. The third row is checked against the
// cross product of the first two, which covers its length, direction and handedness at once: a
// mirrored r2 gives an error of 2.
double axes_error(const matrix4& m) {
  point3 r0 = matrix4_row(m, 0), r1 = matrix4_row(m, 1), r2 = matrix4_row(m, 2);
  return std::fmax(std::fmax(std::fabs(dot(r0, r0) - 1), std::fabs(dot(r1, r1) - 1)),
                   std::fmax(std::fabs(dot(r0, r1)), length(sub(cross(r0, r1), r2))));
}

// Turns left and right in bursts, now and then faster.
void zigzag(scripted_play& play, int frame, void*) {
  // Drops the last frame's keys first, or left and right would be held together after a turn
  // changes.
  play.release_all();
  // Frames 0-39 turn right, 40-79 left, and so on; KEY_UP joins in frames 100-199 and 300-399.
  play.hold(frame / 40 % 2 ? KEY_LEFT : KEY_RIGHT);
  if (frame / 100 % 2) play.hold(KEY_UP);
}

class camera_inertia : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    // The surface stays null if no playfield has this key; the assertion below then fails and the
    // test body does not run.
    for (int s = 0; s < playfield_count; ++s)
      if (std::strcmp(playfields[s]->key, "torus") == 0) surface = playfields[s];
    ASSERT_NE(surface, nullptr);
  }
  playfield* surface = nullptr;
};

struct camera_case {
  int mode, angle;
};
const camera_case camera_cases[] = {{camera_revolving, 1}, {camera_tracking, 0}, {camera_tracking, 1},
                                    {camera_tracking, 2},  {camera_tracking, 3}, {camera_sliding, 1}};

TEST_F(camera_inertia, NoneIsTheTargetInEveryFrameOfAGame) {
  settings->smoothing = inertia_none;
  for (const camera_case& c : camera_cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " angle " << c.angle);
    settings->cameramode = c.mode;
    settings->trackingangle = c.angle;
    auto g = make_game<simplegame>();
    scripted_play play(*g, *surface, 1.0 / 60);
    play.new_game();
    const camera_rig& camera = play.view().camera;
    int mismatches = 0, moves = 0;
    for (int f = 0; f < 600; ++f) {
      // The worm may die on the way; a new game keeps all 600 frames compared.
      if (!g->running) play.new_game();
      zigzag(play, f, nullptr);
      // A copy, because camera refers to the live rig that the next frame changes.
      const matrix4 before = camera.target;
      play.frame();
      if (!same_bits(camera.target, before)) ++moves;
      const matrix4 inverse = matrix4_affine_inverse(camera.target);
      if (!same_bits(camera.placed, camera.target) || !same_bits(camera.view, inverse)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(moves, 590); // the target did move: the comparison was not of a still picture
  }
}

TEST_F(camera_inertia, HigherLevelsLagFurtherAndStayRigid) {
  for (const camera_case& c : camera_cases) {
    settings->cameramode = c.mode;
    settings->trackingangle = c.angle;
    // Starts afresh for each camera case; level 1 must therefore sum to more than 0.11 radians.
    double previous_lag = 0.1; // summed over 30 frames: 0.2 degrees behind on average at least
    for (int level = 1; level <= inertia_silly; ++level) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << " angle " << c.angle << " level " << level);
      settings->smoothing = level;
      auto g = make_game<simplegame>();
      scripted_play play(*g, *surface, 1.0 / 60);
      play.new_game();
      const camera_rig& camera = play.view().camera;
      double sum_gap = 0, worst_axes = 0, worst_view = 0;
      int frames = 0;
      // Ends at a death without restarting, so the sums belong to one game; the check on frames
      // below rejects a game too short to tell.
      for (; frames < 400 && g->running; ++frames) {
        zigzag(play, frames, nullptr);
        play.frame();
        // The first half second turns one way only: the gap then grows as lag * (1 - exp(-t / lag)).
        if (frames < 30) sum_gap += angle_gap(camera.placed, camera.target);
        worst_axes = std::fmax(worst_axes, axes_error(camera.placed));
        // The view must undo the placed camera, so their product is compared with the identity,
        // entry by entry.
        const matrix4 one = matrix4_product(camera.placed, camera.view);
        for (int i = 0; i < 16; ++i) worst_view = std::fmax(worst_view, std::fabs(one.m[i] - matrix4_identity().m[i]));
      }
      EXPECT_GT(frames, 200);
      EXPECT_GT(sum_gap, previous_lag * 1.1); // each level visibly lazier than the one before
      previous_lag = sum_gap;
      EXPECT_LT(worst_axes, 1e-12);
      EXPECT_LT(worst_view, 1e-12);
    }
  }
}

}  // namespace
