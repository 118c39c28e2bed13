// Reset and step of Traditional, Hunt and Blind.
#include "game/game_modes.h"

#include "playfields/playfield.h"

void mode_reset(wormgame& g, std::uint32_t seed, piece& p, piece_placement place) {
  // The qualified call runs the base reset only; a plain g.reset() would come back here through
  // the mode's override without end. It seeds g.random, so it must precede the worm and the piece,
  // whose order also decides which random numbers each gets.
  g.game::reset(seed);
  worm_reset(g.worm, *g.surface, g.random);
  place(p, *g.surface, g.random);
}

void mode_update(wormgame& g, double frame_time, const steering_input& input, piece& p,
                 double growth, piece_placement place) {
  g.game::update(frame_time, input);
  // Built after the base update, so that it carries this frame's times and not the last one's.
  const play_frame f{*g.surface, g.frame_time, g.play_time, g.random};
  g.events.died = worm_update(g.worm, f, input);
  if (worm_finished(g.worm, g.play_time)) g.running = false;
  piece_update(p, f);
  // A dead worm can still land a catch while its sparks fly.
  if (piece_touches(p, g.worm)) {
    g.events.caught = true;
    g.events.catch_value = p.value;
    g.events.catch_pos = p.pos;
    // With traditional_growth a piece worth 5 adds 5 points and 5 * 0.008 = 0.04 of trail. The
    // bonus counts for the score only.
    g.score += p.value + catch_bonus(g.rules);
    g.worm.trail_length += p.value * growth;
    // Placed anew last, once the events and the score have taken the caught piece's value and
    // position.
    place(p, *g.surface, g.random);
  }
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

// The simplegame constructor runs first and sets up the piece; only the type is replaced.
blindgame::blindgame() { type = game_type_blind; }

huntgame::huntgame() {
  type = game_type_hunt;
  // Points into this same object, so the owner lives exactly as long as the piece.
  piece.owner = &worm;
}

void huntgame::reset(std::uint32_t s) { mode_reset(*this, s, piece, place_prey); }
void huntgame::update(double dt, const steering_input& in) {
  mode_update(*this, dt, in, piece, hunt_growth, place_prey);
}

std::unique_ptr<wormgame> make_game(int type) {
  switch (type) {
    case game_type_traditional: return std::make_unique<simplegame>();
    case game_type_hunt: return std::make_unique<huntgame>();
    case game_type_blind: return std::make_unique<blindgame>();
    default: return nullptr;
  }
}
