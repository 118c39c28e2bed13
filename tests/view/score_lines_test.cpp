// The two score lines at the bottom of the game screen, and the surface's name at the top.
#include "view/score_lines.h"

#include <cstring>

#include "game/game_fixture.h"
#include "game/wormgame.h"
#include "support/highscore_entry.h"

namespace {

struct line_case {
  const char* holder; // name at place 0 of the table
  int record;         // score at place 0
  int score;          // the current game's
  const char* text;
  int colour;
  const char* player = nullptr; // a watched recording's player: null for the one at the keys
};

} // namespace

class score_lines_test : public game_test {};

TEST_F(score_lines_test, RecordToBeat) {
  const line_case cases[] = {
      {"Nobody", 0, 0, "High score: none yet", 1}, // an empty table
      {"Nobody", 0, 1, "High score: 1 by YOU!", 2},
      {"Ann", 0, 0, "High score: 0 by Ann", 1},
      {"ann", 120, 119, "High score: 120 by ann", 1},
      {"ann", 120, 120, "High score: 120 by ann", 1},
      {"ann", 120, 121, "High score: 121 by YOU!", 2},
      // Watching: the recording's player, never "YOU"; only the score when it names none.
      {"ann", 120, 121, "High score: 121 by Zoe", 2, "Zoe"},
      {"ann", 120, 121, "High score: 121", 2, ""},
      {"ann", 120, 119, "High score: 120 by ann", 1, "Zoe"},
      {"Nobody", 0, 0, "High score: none yet", 1, "Zoe"},
  };
  for (const line_case& c : cases) {
    highscore_entry best;
    std::strcpy(best.name, c.holder);
    best.score = c.record;
    char text[1100];
    EXPECT_EQ(high_score_line(c.score, best, text, sizeof text, c.player), c.colour) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(score_lines_test, DrawnSideBySideOnTheBottomRow) {
  flat_plane plane;
  auto g = std::make_unique<wormgame>();
  g->surface = &plane;
  g->score = 5;
  highscore_entry best;
  best.score = 4;
  std::memset(best.name, 'n', sizeof best.name - 1); // a 1023-character name
  score_lines lines;
  lines.record = &best;
  draw_score_lines(screen_buffer, *g, lines);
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
  draw_score_lines(screen_buffer, *g, lines);
  EXPECT_EQ(getpixel(screen_buffer, 0, 0), 0);
  int highlighted = 0;
  for (int x = 0; x < 640; ++x)
    for (int y = 467; y < 480; ++y) highlighted += getpixel(screen_buffer, x, y) == 2;
  EXPECT_EQ(highlighted, 0);
}

TEST_F(score_lines_test, WithoutARecordTheTableIsEmptyAndASurfaceByChanceIsNamedAtFirst) {
  flat_plane plane;
  auto g = std::make_unique<wormgame>();
  g->surface = &plane;
  auto top_row_lit = [] {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 640; ++x) n += getpixel(screen_buffer, x, y) != 0;
    return n;
  };
  score_lines lines; // no record: as an empty place
  char text[1100];
  high_score_line(0, highscore_entry{}, text, sizeof text);
  EXPECT_STREQ(text, "High score: none yet");
  draw_score_lines(screen_buffer, *g, lines);
  EXPECT_EQ(top_row_lit(), 0) << "a chosen surface is not named";
  lines.name_surface = true;
  for (double t : {0.0, 2.9}) {
    g->play_time = t;
    clear_to_color(screen_buffer, 0);
    draw_score_lines(screen_buffer, *g, lines);
    EXPECT_GT(top_row_lit(), 0) << "\"Surface: Flat\" after " << t << " s";
  }
  g->play_time = 3;
  clear_to_color(screen_buffer, 0);
  draw_score_lines(screen_buffer, *g, lines);
  EXPECT_EQ(top_row_lit(), 0) << "gone after three seconds";
}
