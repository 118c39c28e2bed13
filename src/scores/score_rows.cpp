// The rows of a high-score table: date and play-time texts, the row layout, the row gadget.
#include "scores/score_rows.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "scores/highscore_table.h"

namespace {
constexpr const char* dash = "-";
constexpr const char* ellipsis = "...";
constexpr const char* widest_score = "-2147483648";
constexpr int column_gap = 16; // pixels between the longest name and the widest score
constexpr int line_gap = 2;    // pixels between a row's name line and its date line
constexpr int row_gap = 3;     // pixels under a row's date line, before the next name

// The widest character a name can hold: the name column has room for the longest name in it.
int widest_name_character(const text_measure& width) {
  int widest = 0;
  char one[2] = {0, 0};
  for (int c = 0x20; c <= 0xFF; ++c) {
    if (c >= 0x7F && c < 0xA0) continue; // control codes, never typed
    one[0] = static_cast<char>(c);
    const int w = width(one);
    if (w > widest) widest = w;
  }
  return widest;
}

// The name as far as it fits in `room` pixels: whole, or cut after whole characters and ended
// with "...".
void fit_name(const char* name, int room, const text_measure& width, char* out, std::size_t size) {
  std::snprintf(out, size, "%s", name);
  if (width(out) <= room) return;
  std::size_t keep = std::strlen(out);
  const std::size_t tail = std::strlen(ellipsis);
  while (keep > 0) {
    --keep;
    if (keep + tail + 1 > size) continue;
    std::memcpy(out + keep, ellipsis, tail + 1);
    if (width(out) <= room) return;
  }
  std::snprintf(out, size, "%s", keep + tail + 1 <= size ? ellipsis : "");
}
}  // namespace

void format_score_date(char* out, std::size_t size, std::int64_t time) {
  if (size == 0) return;
  const std::time_t when = static_cast<std::time_t>(time);
  std::tm local{};
  // A time the system cannot hold or convert (far beyond any real date) has no date to show.
  if (static_cast<std::int64_t>(when) != time || !localtime_r(&when, &local) ||
      std::strftime(out, size, "%Y-%m-%d %H:%M", &local) == 0)
    std::snprintf(out, size, "Unknown date");
}

void format_play_time(char* out, std::size_t size, int seconds) {
  std::snprintf(out, size, "Play time: %d s", seconds);
}

score_row_size measure_score_rows(const text_measure& name_font) {
  score_row_size s;
  s.name_column = highscore_name_typed * widest_name_character(name_font);
  s.gap = column_gap;
  s.score_column = name_font(widest_score);
  return s;
}

void lay_out_score_row(const highscore_entry& e, const score_row_size& size,
                       const text_measure& name_font, const text_measure& small_font,
                       score_row_text& out) {
  out = score_row_text();
  out.empty = place_is_empty(e);
  if (out.empty) {
    std::snprintf(out.name, sizeof out.name, "%s", dash);
    return;
  }
  fit_name(e.name, size.name_column, name_font, out.name, sizeof out.name);
  std::snprintf(out.score, sizeof out.score, "%d", e.score);
  format_score_date(out.date, sizeof out.date, e.time);
  format_play_time(out.play_time, sizeof out.play_time, e.playtime);
  out.score_x = size.width() - name_font(out.score);
  out.play_time_x = size.width() - small_font(out.play_time);
}

// ---- m_score_row

namespace {
m_style* row_style(bool highlighted) { return highlighted ? &highlight_style : &label_style; }
FONT* font_of(const m_style& s) { return s.font ? s.font : ::font; }
}  // namespace

m_score_row::m_score_row(const highscore_entry* entry, bool highlighted, int watch_code)
    : m_menuet(0, row_style(highlighted)), entry_(entry), watch_code_(watch_code) {
  clear_flags(G_ENABLED);
}

void m_score_row::show(const highscore_entry* entry, bool highlighted, bool watchable) {
  entry_ = entry;
  style = row_style(highlighted);
  // An empty place has no game to watch, whatever lies on the disk.
  if (watchable && entry && !place_is_empty(*entry)) {
    set_flags(G_ENABLED);
    code = watch_code_;
  } else {
    clear_flags(G_ENABLED);
    code = 0;
  }
  redraw();
}

namespace {
// The "play" mark of a row that can be watched: a small triangle pointing right, as high as
// the name line's capitals, a gap after the score column.
constexpr int mark_gap = 6;
int mark_height(FONT* f) { return std::max(text_height(f) - 4, 5); }
int mark_width(FONT* f) { return mark_height(f) / 2 + 1; }
}  // namespace

void m_score_row::measure() {
  FONT* big = item_font();
  size_ = measure_score_rows([big](const char* t) { return text_length(big, t); });
  min_w = insets_w() + size_.width() + mark_gap + mark_width(big); // room for the mark on every row
  max_w = INT_MAX;
  min_h = max_h =
      insets_h() + text_height(big) + line_gap + text_height(font_of(small_style)) + row_gap;
}

void m_score_row::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  if (!entry_) return;
  FONT* big = item_font();
  FONT* small = font_of(small_style);
  lay_out_score_row(*entry_, size_, [big](const char* t) { return text_length(big, t); },
                    [small](const char* t) { return text_length(small, t); }, text_);
  const int left = dx + frame->inset_left;
  const int top = dy + frame->inset_top;
  if (text_.empty) {
    textout_ex(bmp, big, text_.name, left, top, default_style.disabled_colour, -1);
    return;
  }
  const int colour = item_colour();
  textout_ex(bmp, big, text_.name, left + text_.name_x, top, colour, -1);
  textout_ex(bmp, big, text_.score, left + text_.score_x, top, colour, -1);
  if (watchable()) {
    const int mx = left + size_.width() + mark_gap;
    const int mh = mark_height(big);
    const int my = top + (text_height(big) - mh) / 2;
    triangle(bmp, mx, my, mx, my + mh - 1, mx + mark_width(big) - 1, my + (mh - 1) / 2, colour);
  }
  // A highlighted row is highlighted on both lines; otherwise the date line is small print.
  const int small_colour = style == &highlight_style ? colour : style_colour(&small_style, flags);
  const int second = top + text_height(big) + line_gap;
  textout_ex(bmp, small, text_.date, left + text_.date_x, second, small_colour, -1);
  textout_ex(bmp, small, text_.play_time, left + text_.play_time_x, second, small_colour, -1);
}
