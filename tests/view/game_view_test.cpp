// The view of a game: a new game's camera at its target, Blind without its surface, the piece
// behind the camera left out, a picture of another size with its lines at its own edges, and a
// view of its own numbers that draws a frame alike every time and none from the shared generator.
#include "view/game_view.h"

#include <cstring>
#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "geometry/random.h"
#include "harness/scripted_play.h"
#include "view/piece_picture.h"

namespace {

int count_colour(BITMAP* bmp, int x0, int y0, int x1, int y1, int colour) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += getpixel(bmp, x, y) == colour;
  return n;
}

int count_in_ramp(BITMAP* bmp, int base) {
  int n = 0;
  for (int y = 0; y < bmp->h; ++y)
    for (int x = 0; x < bmp->w; ++x) {
      const int c = getpixel(bmp, x, y);
      n += c >= base && c < base + 64;
    }
  return n;
}

// The plane with a wire grid over the square [-1, 1] x [-1, 1]: drawn, it fills the middle of the
// picture with the green ramp (its normals lean a little, so that no shade reaches the top of
// the ramp, which is the next ramp's first colour).
class meshed_plane : public flat_plane {
 public:
  meshed_plane() {
    constexpr int n = 21;
    point_count = n * n;
    edge_count = n * (n - 1);
    allocate_mesh();
    int e = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        points[i * n + j] = {2.0 * i / (n - 1) - 1, 2.0 * j / (n - 1) - 1, 0};
        normals[i * n + j] = {0, 0.6, 0.8};
        if (j > 0) edges[e++] = {i * n + j - 1, i * n + j};
      }
    prepared = true;
  }
};

class game_view : public game_test {
 protected:
  flat_plane plane;
};

TEST_F(game_view, TheFirstFollowOfANewGameStandsTheCameraAtItsTarget) {
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.02);
  play.new_game();
  view_state& v = play.view();
  EXPECT_TRUE(v.camera.snaps) << "a new game's camera starts at its target";
  look l;
  l.inertia = inertia_silly; // however lazy the camera: the first follow does not lag
  follow_game(v, l, *g, 0.02);
  EXPECT_FALSE(v.camera.snaps);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(v.camera.placed.m[i], v.camera.target.m[i]);
  const point3 at = transform_point(v.camera.view, matrix4_row(v.camera.placed, 3));
  EXPECT_NEAR(length(at), 0, 1e-12) << "view is the inverse of the placed camera";
}

TEST_F(game_view, BlindDrawsTheWormThePieceAndTheLinesButNeverTheSurface) {
  meshed_plane meshed;
  settings->cameramode = camera_sliding; // straight down at the plane
  auto blind = make_game<blindgame>();
  EXPECT_EQ(blind->type, game_type_blind);
  {
    scripted_play play(*blind, meshed, 0.05);
    play.new_game();
    blind->piece.pos = {0.2, 0.1, 0};
    for (int n = 0; n < 5; ++n) play.frame(true);
    EXPECT_EQ(count_in_ramp(screen_buffer, 64), 0) << "no wire of the surface";
    EXPECT_GT(count_in_ramp(screen_buffer, 128), 0); // the worm
    EXPECT_GT(count_in_ramp(screen_buffer, 192), 0); // the piece
    EXPECT_GT(count_colour(screen_buffer, 0, 455, 639, 479, 1), 0);
  }
  auto traditional = make_game<simplegame>();
  scripted_play play(*traditional, meshed, 0.05);
  play.new_game();
  play.frame(true);
  EXPECT_GT(count_in_ramp(screen_buffer, 64), 1000) << "Traditional shows the surface";
}

TEST_F(game_view, APieceBehindTheCameraIsNotDrawn) {
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.05);
  play.new_game();
  play.frame();
  const camera_rig& camera = play.view().camera;
  clear_to_color(screen_buffer, 0);
  // Revolving: the camera sits 2 units out along the worm's normal, at z = 2.
  g->piece.pos = {0, 0, 2.1};
  g->piece.radius = 0.5; // spokes long enough to reach in front of the camera
  for (int n = 0; n < 20; ++n) piece_draw(g->piece, screen_buffer, camera, false, shared_random());
  EXPECT_EQ(count_in_ramp(screen_buffer, 192), 0);
  g->piece.pos = {0, 0, 0};
  g->piece.radius = 0.03;
  piece_draw(g->piece, screen_buffer, camera, false, shared_random());
  EXPECT_GT(count_in_ramp(screen_buffer, 192), 0);
}

TEST_F(game_view, APictureOfAnotherSizeHasTheGameInItsMiddleAndTheLinesAtItsEdges) {
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.05);
  play.new_game();
  play.frame();
  BITMAP* small = create_bitmap(320, 200);
  ASSERT_NE(small, nullptr);
  clear_to_color(small, 77); // cleared by the drawing
  draw_game(small, look{}, play.view(), *g, score_lines{});
  EXPECT_EQ(count_colour(small, 0, 0, 319, 199, 77), 0);
  EXPECT_GT(count_in_ramp(small, 128) + count_in_ramp(small, 192), 0) << "the worm and the piece";
  // "Score:" from 100 pixels before the right edge, "High score: none yet" at the left, both on
  // the bottom row; "Next:" above the score.
  EXPECT_GT(count_colour(small, 220, 187, 319, 199, 1), 0);
  EXPECT_GT(count_colour(small, 0, 187, 100, 199, 1), 0);
  EXPECT_GT(count_colour(small, 220, 175, 319, 186, 1), 0);
  EXPECT_EQ(count_colour(small, 0, 0, 319, 174, 1), 0) << "no line elsewhere";
  destroy_bitmap(small);
}

TEST_F(game_view, AViewOfItsOwnNumbersDrawsTheSameFrameAlikeAndLeavesTheSharedGeneratorAlone) {
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.05);
  play.new_game();
  play.frame();
  look l;
  l.stars = star_setting_max;
  l.star_speed = star_setting_max; // stars leave the ball every frame and come back at random
  auto own = std::make_unique<view_state>();
  start_own_view(*own, 42);
  BITMAP* first = create_bitmap(640, 480);
  BITMAP* again = create_bitmap(640, 480);
  const mt_snapshot shared_before = mt_save();
  const auto same_pictures = [&] {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (getpixel(first, x, y) != getpixel(again, x, y)) return false;
    return true;
  };
  for (int n = 0; n < 60; ++n) {
    follow_game(*own, l, *g, 0.05);
    draw_game(first, l, *own, *g, score_lines{});
    draw_game(again, l, *own, *g, score_lines{}); // the same frame: the same sparkle
    ASSERT_TRUE(same_pictures()) << n;
  }
  EXPECT_GT(count_in_ramp(first, 192), 0) << "the piece, its sparkle drawn";
  const mt_snapshot shared_after = mt_save();
  EXPECT_EQ(shared_after.index, shared_before.index);
  EXPECT_EQ(std::memcmp(shared_after.words, shared_before.words, sizeof shared_after.words), 0);

  // A view of the shared numbers, as play has: the sparkle changes from one drawing to the next.
  draw_game(first, l, play.view(), *g, score_lines{});
  draw_game(again, l, play.view(), *g, score_lines{});
  EXPECT_FALSE(same_pictures());
  EXPECT_NE(mt_save().index, shared_after.index);
  destroy_bitmap(again);
  destroy_bitmap(first);
}

}  // namespace
