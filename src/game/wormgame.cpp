// The worm game skeleton and the two score lines.
#include "game/wormgame.h"

#include <allegro.h>

#include <cstdio>

#include "frame/globals.h"
#include "geometry/camera.h"
#include "playfields/playfield.h"
#include "scores/highscore_entry.h"
#include "scores/highscore_table.h"

namespace {

constexpr int score_line_from_right = 100;
constexpr int score_line_from_bottom = 13;
constexpr int record_line_x = 2;
constexpr int text_buffer_size = 1100; // "High score: " and a number around a 1023-character name

} // namespace

wormgame::wormgame() : worm() {}

void wormgame::update() {
  update_camera(*this, worm.pos, worm.dir, worm.normal, frame_time); // places and follows
}

void wormgame::draw() { draw_score_lines(*this); }

int high_score_line(const game& g, char* out, std::size_t size) {
  static const highscore_entry nobody;
  const highscore_entry& best =
      g.surface && g.type >= 0 && g.type < game_type_count ? g.surface->scores[g.type][0] : nobody;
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

void draw_score_lines(const game& g) {
  if (!screen_buffer) return;
  const int w = screen_buffer->w;
  const int h = screen_buffer->h;
  char text[text_buffer_size];
  std::snprintf(text, sizeof text, "Score: %d", g.score);
  textout_ex(screen_buffer, hud_font, text, w - score_line_from_right, h - score_line_from_bottom,
             score_line_colour, -1);
  const int colour = high_score_line(g, text, sizeof text);
  textout_ex(screen_buffer, hud_font, text, record_line_x, h - score_line_from_bottom, colour, -1);
}
