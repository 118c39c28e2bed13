// The two score lines at the bottom of the game screen.
#include "game/wormgame.h"

#include <cstring>

#include "game_fixture.h"

namespace {

struct line_case {
  const char* holder; // name at place 0 of the table
  int record;         // score at place 0
  int score;          // the current game's
  const char* text;
  int colour;
};

} // namespace

class score_lines : public game_test {};

TEST_F(score_lines, RecordToBeat) {
  const line_case cases[] = {
      {"Nobody", 0, 0, "High score: none yet", 1}, // an empty table
      {"Nobody", 0, 1, "High score: 1 by YOU!", 2},
      {"Ann", 0, 0, "High score: 0 by Ann", 1},
      {"ann", 120, 119, "High score: 120 by ann", 1},
      {"ann", 120, 120, "High score: 120 by ann", 1},
      {"ann", 120, 121, "High score: 121 by YOU!", 2},
  };
  flat_plane plane;
  auto g = std::make_unique<wormgame>();
  g->surface = &plane;
  for (int type = 0; type < game_type_count; ++type) {
    g->type = type;
    for (const line_case& c : cases) {
      std::strcpy(plane.scores[type][0].name, c.holder);
      plane.scores[type][0].score = c.record;
      g->score = c.score;
      char text[1100];
      EXPECT_EQ(high_score_line(*g, text, sizeof text), c.colour) << c.text;
      EXPECT_STREQ(text, c.text);
    }
    plane.scores[type][0] = highscore_entry{};
  }
}

TEST_F(score_lines, DrawnSideBySideOnTheBottomRow) {
  flat_plane plane;
  auto g = std::make_unique<wormgame>();
  g->surface = &plane;
  g->score = 5;
  plane.scores[0][0].score = 4;
  std::memset(plane.scores[0][0].name, 'n', sizeof plane.scores[0][0].name - 1); // a 1023-character name
  draw_score_lines(*g, screen_buffer);
  // Left: the highlighted "by YOU!" line; right: the score from x = 540, both from y = 467.
  int left_highlight = 0, right_text = 0, elsewhere = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = getpixel(screen_buffer, x, y);
      if (c == 0) continue;
      if (y >= 467 && x < 300 && c == 2) ++left_highlight;
      else if (y >= 467 && x >= 540 && c == 1) ++right_text;
      else ++elsewhere;
    }
  EXPECT_GT(left_highlight, 0);
  EXPECT_GT(right_text, 0);
  EXPECT_EQ(elsewhere, 0);

  clear_to_color(screen_buffer, 0);
  g->score = 4; // equal: the holder's line, with its long name, in the plain colour
  draw_score_lines(*g, screen_buffer);
  EXPECT_EQ(getpixel(screen_buffer, 0, 0), 0);
  int highlighted = 0;
  for (int x = 0; x < 640; ++x)
    for (int y = 467; y < 480; ++y) highlighted += getpixel(screen_buffer, x, y) == 2;
  EXPECT_EQ(highlighted, 0);
}
