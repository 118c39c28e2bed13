// Following a game with the camera and the stars, and drawing its frame.
#include "view/game_view.h"

#include <cstdio>

#include "game/wormgame.h"
#include "geometry/random.h"
#include "support/drawing_state.h"
#include "view/ghost_picture.h"
#include "view/piece_picture.h"
#include "view/surface_picture.h"
#include "view/worm_picture.h"

namespace {

// On a 640x480 target the "Next:" line starts at x = 640 - 100 = 540, y = 480 - 25 = 455.
constexpr int next_line_from_right = 100;
constexpr int next_line_from_bottom = 25;
constexpr int next_line_colour = 1;

// Returned by reference, so each draw advances the chosen generator itself and not a copy.
mt_generator& view_random(view_state& v) { return v.own_random ? v.random : shared_random(); }

} // namespace

void follow_game(view_state& v, const look& l, const wormgame& g, double frame_time) {
  follow_camera(v.camera, l, g, frame_time);
  follow_sky(v, l, frame_time);
}

void follow_camera(camera_rig& camera, const look& l, const wormgame& g, double frame_time) {
  update_camera(camera, camera_style_of(l), g.worm.pos, g.worm.dir, g.worm.normal, frame_time);
}

void follow_sky(view_state& v, const look& l, double frame_time) {
  stars_move(v.stars, l.star_speed, active_star_count(l.stars), frame_time, view_random(v));
  // Taken after the stars have drawn their numbers; swapping the two would change both for a given
  // seed.
  if (v.own_random) v.sparkle = v.random.next32();
}

void draw_game(BITMAP* target, const look& l, const view_state& v, const wormgame& g,
               const score_lines& lines) {
  if (!target) return;
  clear_to_color(target, 0);
  // The mode is global to Allegro and stays until solid_mode below; on 8-bit bitmaps it blends
  // through the library's color_map table, which must be set up beforehand.
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0); // overlapping colours merge: the brighter wins
  stars_draw(v.stars, target, v.camera.placed, active_star_count(l.stars));
  if (g.type != game_type_blind && g.surface)
    draw_surface(target, *g.surface, v.camera, l.surface, l.antialias);
  // Under the player's worm: where the two meet at equal brightness, the player's shows.
  if (lines.ghost.drawn())
    ghost_draw(lines.ghost.game->worm, target, v.camera, lines.ghost.game->play_time, l.antialias);
  worm_draw(g.worm, target, v.camera, g.play_time, l.antialias);
  if (v.own_random) {
    mt_generator sparkle(v.sparkle); // the same frame, the same sparkle: drawing changes nothing
    piece_draw(g.piece, target, v.camera, l.antialias, sparkle);
  } else {
    // Here each call moves the shared generator on, so drawing one frame twice gives different
    // spokes and shifts whatever draws from it next.
    piece_draw(g.piece, target, v.camera, l.antialias, shared_random());
  }
  // Without this, shapes drawn later, here or by a caller, would still blend.
  solid_mode();
  char text[32];
  // At most 6 characters, 11 for a 32-bit number and the ending zero: 18 of 32.
  std::snprintf(text, sizeof text, "Next: %d", g.piece.value);
  // Background -1 leaves the picture visible between the letters.
  textout_ex(target, hud_font, text, target->w - next_line_from_right,
             target->h - next_line_from_bottom, next_line_colour, -1);
  draw_score_lines(target, g, lines);
}
