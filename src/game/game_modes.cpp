// Reset, update and draw of Traditional, Hunt and Blind.
#include "game/game_modes.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "frame/globals.h"
#include "geometry/camera.h"
#include "geometry/stars.h"
#include "platform/sound.h"
#include "playfields/playfield.h"

namespace {

constexpr int next_line_from_right = 100;
constexpr int next_line_from_bottom = 25;
constexpr int next_line_colour = 1;

// Where a point shows across the screen, as a sound's pan; the middle when it is out of view.
int screen_pan(const game& g, point3 p) {
  int sx, sy;
  if (!screen_buffer || project_point(g, p, point3{}, sx, sy, true) < 0) return 128;
  return std::clamp(sx * 255 / (screen_buffer->w - 1), 0, 255);
}

} // namespace

void mode_reset(wormgame& g, piece& p, piece_placement place) {
  g.game::reset();
  worm_reset(g.worm);
  place(p);
}

void mode_update(wormgame& g, piece& p, double growth, piece_placement place) {
  const double dt = timer_tick();
  g.frame_time = dt;
  g.play_time += dt;
  worm_update(g.worm);
  piece_update(p);
  // A dead worm can still land a catch while its sparks fly.
  if (piece_touches(p, g.worm)) {
    play_catch_sound(g.type == game_type_hunt, p.value, screen_pan(g, p.pos));
    g.score += p.value;
    g.worm.trail_length += p.value * growth;
    place(p);
  }
  g.wormgame::update();
}

void mode_draw(wormgame& g, const piece& p, bool with_surface) {
  clear_to_color(screen_buffer, 0);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0); // overlapping colours merge: the brighter wins
  if (with_surface) {
    g.surface->draw();
  } else {
    stars_move();
    stars_draw();
  }
  worm_draw(g.worm);
  piece_draw(p);
  solid_mode();
  char text[32];
  std::snprintf(text, sizeof text, "Next: %d", p.value);
  textout_ex(screen_buffer, hud_font, text, screen_buffer->w - next_line_from_right,
             screen_buffer->h - next_line_from_bottom, next_line_colour, -1);
  draw_score_lines(g);
}

simplegame::simplegame() : piece() {
  type = game_type_traditional;
  piece.radius = standing_piece_radius;
  piece.speed = 0;
}

void simplegame::reset() { mode_reset(*this, piece, place_piece); }
void simplegame::update() { mode_update(*this, piece, traditional_growth, place_piece); }
void simplegame::draw() { mode_draw(*this, piece, true); }

blindgame::blindgame() { type = game_type_blind; }

void blindgame::draw() { mode_draw(*this, piece, false); }

huntgame::huntgame() : piece() {
  type = game_type_hunt;
  piece.owner = &worm;
}

void huntgame::reset() { mode_reset(*this, piece, place_prey); }
void huntgame::update() { mode_update(*this, piece, hunt_growth, place_prey); }
void huntgame::draw() { mode_draw(*this, piece, true); }
