// Reset, step and draw of Traditional, Hunt and Blind.
#include "game/game_modes.h"

#include <allegro.h>

#include <cstdio>

#include "geometry/stars.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"
#include "support/drawing_state.h"

namespace {

constexpr int next_line_from_right = 100;
constexpr int next_line_from_bottom = 25;
constexpr int next_line_colour = 1;

} // namespace

void mode_reset(wormgame& g, std::uint32_t seed, piece& p, piece_placement place) {
  g.game::reset(seed);
  worm_reset(g.worm, *g.surface, g.random);
  place(p, *g.surface, g.random);
}

void mode_update(wormgame& g, double frame_time, const steering_input& input, piece& p,
                 double growth, piece_placement place) {
  g.game::update(frame_time, input);
  const play_frame f{*g.surface, g.frame_time, g.play_time, g.random};
  g.events.died = worm_update(g.worm, f, input);
  if (worm_finished(g.worm, g.play_time)) g.running = false;
  piece_update(p, f);
  // A dead worm can still land a catch while its sparks fly.
  if (piece_touches(p, g.worm)) {
    g.events.caught = true;
    g.events.catch_value = p.value;
    g.events.catch_pos = p.pos;
    g.score += p.value + catch_bonus(g.rules);
    g.worm.trail_length += p.value * growth;
    place(p, *g.surface, g.random);
  }
}

void mode_draw(const wormgame& g, const piece& p, bool with_surface, BITMAP* target,
               const camera_rig& camera) {
  if (!target) return;
  clear_to_color(target, 0);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0); // overlapping colours merge: the brighter wins
  stars_draw(target, camera.placed, active_star_count(settings_or_defaults().stars));
  if (with_surface && g.surface) g.surface->draw(target, camera);
  worm_draw(g.worm, target, camera, g.play_time);
  piece_draw(p, target, camera);
  solid_mode();
  char text[32];
  std::snprintf(text, sizeof text, "Next: %d", p.value);
  textout_ex(target, hud_font, text, target->w - next_line_from_right,
             target->h - next_line_from_bottom, next_line_colour, -1);
  draw_score_lines(g, target);
}

simplegame::simplegame() {
  type = game_type_traditional;
  piece.radius = standing_piece_radius;
  piece.speed = 0;
}

void simplegame::reset(std::uint32_t s) { mode_reset(*this, s, piece, place_piece); }
void simplegame::update(double dt, const steering_input& in) {
  mode_update(*this, dt, in, piece, traditional_growth, place_piece);
}
void simplegame::draw(BITMAP* target, const camera_rig& c) const {
  mode_draw(*this, piece, true, target, c);
}

blindgame::blindgame() { type = game_type_blind; }

void blindgame::draw(BITMAP* target, const camera_rig& c) const {
  mode_draw(*this, piece, false, target, c);
}

huntgame::huntgame() {
  type = game_type_hunt;
  piece.owner = &worm;
}

void huntgame::reset(std::uint32_t s) { mode_reset(*this, s, piece, place_prey); }
void huntgame::update(double dt, const steering_input& in) {
  mode_update(*this, dt, in, piece, hunt_growth, place_prey);
}
void huntgame::draw(BITMAP* target, const camera_rig& c) const {
  mode_draw(*this, piece, true, target, c);
}

std::unique_ptr<wormgame> make_game(int type) {
  switch (type) {
    case game_type_traditional: return std::make_unique<simplegame>();
    case game_type_hunt: return std::make_unique<huntgame>();
    case game_type_blind: return std::make_unique<blindgame>();
    default: return nullptr;
  }
}
