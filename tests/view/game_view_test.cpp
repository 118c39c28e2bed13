// The view of a game: a new game's camera at its target, Blind without its surface, the piece
// behind the camera left out, and a picture of another size with its lines at its own edges.
#include "view/game_view.h"

#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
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

}  // namespace
