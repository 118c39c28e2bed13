// The worm game skeleton and the two score lines.
#include "game/wormgame.h"

#include <allegro.h>

#include <cstdio>

#include "game/state_hash.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "support/drawing_state.h"
#include "support/highscore_entry.h"

namespace {

constexpr int score_line_from_right = 100;
constexpr int score_line_from_bottom = 13;
constexpr int record_line_x = 2;
constexpr int text_buffer_size = 1100; // "High score: " and a number around a 1023-character name
constexpr double surface_name_seconds = 3; // how long a game on "Random" names its surface
constexpr int surface_name_y = 2;

} // namespace

// Value-initialising the worm zeroes its whole trail and spark arrays, so nothing indeterminate is
// left before a concrete mode resets it.
wormgame::wormgame() : worm(), piece() {}

void wormgame::draw(BITMAP* target, const camera_rig&) const { draw_score_lines(*this, target); }

void wormgame::camera_anchor(point3& p, point3& d, point3& n) const {
  p = worm.pos;
  d = worm.dir;
  n = worm.normal;
}

void wormgame::hash_state(state_hash& h, bool whole) const {
  game::hash_state(h, whole);
  const ::worm& w = worm;
  h.add(w.pos);
  h.add(w.dir);
  h.add(w.normal);
  h.add(w.params);
  h.add(w.head);
  h.add(w.tail);
  h.add(w.trail_length);
  h.add(w.death_time);
  const ::piece& p = piece;
  h.add(p.pos);
  h.add(p.dir);
  h.add(p.normal);
  h.add(p.params);
  h.add(p.value);
  h.add(p.radius);
  h.add(p.speed);
  h.add(p.agility);
  h.add(p.wander);
  if (!whole) return;
  // The exit test follows the hashing so that the head is included and a one-point trail, with
  // tail equal to head, still gives one entry. With tail 65534 and head 1 it visits 65534, 65535,
  // 0 and 1; slots outside that range are not part of the worm and stay out.
  for (int i = w.tail;; i = trail_index(i + 1)) {
    h.add(w.trail[i].pos);
    h.add(w.trail[i].normal);
    h.add(w.trail[i].seg);
    if (i == w.head) break;
  }
  // The spark arrays are filled by worm_die, so in a living worm they say nothing about the
  // present game.
  if (w.death_time == 0) return;
  for (int k = 0; k < spark_count; ++k) {
    h.add(w.spark_pos[k]);
    h.add(w.spark_vel[k]);
  }
}

int high_score_line(const game& g, char* out, std::size_t size) {
  static const highscore_entry nobody;
  // Both the surface and the range of type are checked before indexing; otherwise a default entry
  // stands in for the record.
  const highscore_entry& best =
      g.surface && g.type >= 0 && g.type < game_type_count ? g.surface->scores[g.type][0] : nobody;
  // Strictly greater: a score of 500 against a record of 500 still shows the holder's name.
  // Testing this before the empty-place check lets a score above an empty place's count as the
  // record.
  if (g.score > best.score) {
    std::snprintf(out, size, "High score: %d by YOU!", g.score);
    return record_line_colour;
  }
  if (place_is_empty(best))
    std::snprintf(out, size, "High score: none yet");
  else
    std::snprintf(out, size, "High score: %d by %s", best.score, best.name);
  return score_line_colour;
}

void draw_score_lines(const game& g, BITMAP* target) {
  if (!target) return;
  const int w = target->w;
  const int h = target->h;
  char text[text_buffer_size];
  std::snprintf(text, sizeof text, "Score: %d", g.score);
  textout_ex(target, hud_font, text, w - score_line_from_right, h - score_line_from_bottom,
             score_line_colour, -1);
  const int colour = high_score_line(g, text, sizeof text);
  textout_ex(target, hud_font, text, record_line_x, h - score_line_from_bottom, colour, -1);
  if (g.surface_by_chance && g.surface && g.play_time < surface_name_seconds) {
    std::snprintf(text, sizeof text, "Surface: %s", g.surface->name);
    textout_centre_ex(target, hud_font, text, w / 2, surface_name_y, score_line_colour, -1);
  }
}
