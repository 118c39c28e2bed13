// The score lines in the game's small font.
#include "view/score_lines.h"

#include <cstdio>

#include "game/game.h"
#include "game/wormgame.h"
#include "playfields/playfield.h"
#include "support/drawing_state.h"
#include "support/highscore_entry.h"

namespace {

constexpr int score_line_from_right = 100;
constexpr int score_line_from_bottom = 13;
constexpr int record_line_x = 2;
// The longest text needs 12 characters of label, up to 11 of number, 4 of " by ", 1023 of name and
// the terminator, 1051 in all.
constexpr int text_buffer_size = 1100; // "High score: " and a number around a 1023-character name
constexpr double surface_name_seconds = 3; // how long a game on "Random" names its surface
constexpr int surface_name_y = 2;
constexpr int race_line_from_bottom = 25; // level with the "Next:" line
constexpr int race_line_colour = ghost_ramp_last;

} // namespace

// Only a strictly higher score beats the record: 500 against 500 still shows the record's own
// line, while 501 shows the running game's score and switches the colour.
int high_score_line(int score, const highscore_entry& record, char* out, std::size_t size,
                    const char* player) {
  if (score > record.score) {
    // Null has to be ruled out before player[0] is read.
    if (!player)
      std::snprintf(out, size, "High score: %d by YOU!", score);
    else if (player[0])
      std::snprintf(out, size, "High score: %d by %s", score, player);
    else
      std::snprintf(out, size, "High score: %d", score);
    return record_line_colour;
  }
  // Tested after the comparison, so a game already above an empty place's score shows its own
  // score instead of "none yet".
  if (place_is_empty(record))
    std::snprintf(out, size, "High score: none yet");
  else
    std::snprintf(out, size, "High score: %d by %s", record.score, record.name);
  return score_line_colour;
}

void race_line(int score, int ghost_score, char* out, std::size_t size) {
  // Widened before subtracting, since two ints of opposite sign can differ by more than an int
  // holds; 1275 against 1240 gives 35, printed as (+35).
  const long long lead = static_cast<long long>(score) - ghost_score;
  // Level is handled apart because %+lld would print zero as "+0".
  if (lead == 0)
    std::snprintf(out, size, "Ghost: %d (0)", ghost_score);
  else
    std::snprintf(out, size, "Ghost: %d (%+lld)", ghost_score, lead);
}

void draw_score_lines(BITMAP* target, const game& g, const score_lines& lines) {
  if (!target) return;
  static const highscore_entry nobody;
  const int w = target->w;
  const int h = target->h;
  // One buffer serves every line, so each is drawn before the next is formatted.
  char text[text_buffer_size];
  std::snprintf(text, sizeof text, "Score: %d", g.score);
  textout_ex(target, hud_font, text, w - score_line_from_right, h - score_line_from_bottom,
             score_line_colour, -1);
  const int colour = high_score_line(g.score, lines.record ? *lines.record : nobody, text,
                                     sizeof text, lines.player);
  textout_ex(target, hud_font, text, record_line_x, h - score_line_from_bottom, colour, -1);
  if (lines.ghost.game) {
    race_line(g.score, lines.ghost.game->score, text, sizeof text);
    textout_ex(target, hud_font, text, record_line_x, h - race_line_from_bottom, race_line_colour,
               -1);
  }
  // At a play time of exactly 3 the name is already gone.
  if (lines.name_surface && g.surface && g.play_time < surface_name_seconds) {
    std::snprintf(text, sizeof text, "Surface: %s", g.surface->name);
    textout_centre_ex(target, hud_font, text, w / 2, surface_name_y, score_line_colour, -1);
  }
}
