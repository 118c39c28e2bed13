// The rows of a high-score table: the texts of one place, where they go in a row, and the row
// gadget that draws them (a name line and a date line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "gui/menu_items.h"
#include "support/highscore_entry.h"

// "2026-12-15 18:22": when a game ended (seconds since 1970, UTC), in local time with a
// four-digit year and a 24-hour clock; "Unknown date" when the system cannot convert it.
void format_score_date(char* out, std::size_t size, std::int64_t time);

// "Play time: 95 s".
void format_play_time(char* out, std::size_t size, int seconds);

// Pixel widths of texts in one font.
using text_measure = std::function<int(const char*)>;

// The size of every row, from the fonts alone, so that all rows and all tables line up: the name
// column holds the longest name the name entry takes in the widest characters, and the score
// column the widest score there can be.
struct score_row_size {
  int name_column = 0;
  int gap = 0;
  int score_column = 0;
  int width() const { return name_column + gap + score_column; }
};
score_row_size measure_score_rows(const text_measure& name_font);

// One place as its row shows it, placed in a row of `size`: the name from the left edge and the
// score against the right edge on the first line, the date from the left edge and the play time
// against the right edge on the second. A name wider than its column (only a hand-made file has
// one) is cut after whole characters and ends in "...". x are the texts' left ends in the row.
struct score_row_text {
  bool empty = false; // only `name` (the dash) is shown
  char name[1100] = "";
  char score[16] = "";
  char date[64] = "";
  char play_time[64] = "";
  int name_x = 0, score_x = 0, date_x = 0, play_time_x = 0;
};
void lay_out_score_row(const highscore_entry& e, const score_row_size& size,
                       const text_measure& name_font, const text_measure& small_font,
                       score_row_text& out);

// One place of a table: a gadget two text lines high, in the label style or, highlighted (the
// entry just made), in the highlight style; its date line in small print. A row whose game can be
// watched shows a small "play" mark after its score and takes the focus (drawn in the focus
// colour then); activating it closes the dialog with `watch_code`. Other rows never take the
// focus. It shows the entry it points at as that is when drawn; show() points it at another.
class m_score_row : public m_menuet {
 public:
  m_score_row(const highscore_entry* entry, bool highlighted, int watch_code = 0);

  void show(const highscore_entry* entry, bool highlighted, bool watchable = false);
  const highscore_entry* entry() const { return entry_; }
  bool highlighted() const { return style == &highlight_style; }
  bool watchable() const { return has_flags(G_ENABLED); }

  void measure() override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;

 private:
  const highscore_entry* entry_;
  int watch_code_;
  score_row_size size_;
  score_row_text text_;
};
