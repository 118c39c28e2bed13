// The rows of a table: the date text for a table of times, and where the texts of short and
// long names go in a row.
#include "scores/score_rows.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/allegro_env.h"
#include "scores/highscore_table.h"

namespace {

// Runs the test body in a time zone, and puts the old one back.
class in_time_zone {
 public:
  explicit in_time_zone(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~in_time_zone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

TEST(score_date, four_digit_year_and_24_hour_clock_in_local_time) {
  struct row {
    const char* zone;
    std::int64_t time;
    const char* text;
  };
  const row rows[] = {
      {"UTC", 0, "1970-01-01 00:00"},                      // an empty place's time
      {"UTC", 1131199392, "2005-11-05 14:03"},
      {"UTC", -1, "1969-12-31 23:59"},
      {"UTC", 2147483647, "2038-01-19 03:14"},             // the last second a 32-bit time holds
      {"UTC", 2147483648LL, "2038-01-19 03:14"},
      {"UTC", 2240611200LL, "2041-01-01 00:00"},
      {"UTC", 4102444799LL, "2099-12-31 23:59"},
      {"UTC", 1797358920LL, "2026-12-15 18:22"},        // as the player reads it
      {"CET-1CEST,M3.5.0,M10.5.0/3", 0, "1970-01-01 01:00"},  // local time, an hour ahead
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1782907200LL, "2026-07-01 14:00"}, // summer time: two
      {"EST5", 1797358920LL, "2026-12-15 13:22"},
      {"UTC", INT64_MAX, "Unknown date"},                  // no calendar holds it
      {"UTC", INT64_MIN, "Unknown date"},
  };
  for (const row& r : rows) {
    in_time_zone zone(r.zone);
    char out[64];
    format_score_date(out, sizeof out, r.time);
    EXPECT_STREQ(out, r.text) << r.zone << " " << r.time;
  }
}

TEST(score_date, play_time_and_a_short_buffer) {
  char out[64];
  format_play_time(out, sizeof out, 95);
  EXPECT_STREQ(out, "Play time: 95 s");
  in_time_zone zone("UTC");
  char tiny[8];
  std::memset(tiny, 'x', sizeof tiny);
  format_score_date(tiny, sizeof tiny, 0);
  EXPECT_EQ(std::strlen(tiny), sizeof tiny - 1) << "cut, and still ended";
}

// Fonts of fixed widths, so the expected places can be worked out by hand: names 8 pixels a
// character, small print 6.
int name_width(const char* t) { return 8 * static_cast<int>(std::strlen(t)); }
int small_width(const char* t) { return 6 * static_cast<int>(std::strlen(t)); }

highscore_entry entry(const std::string& name, int score, int playtime, std::int64_t time) {
  highscore_entry e;
  std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
  e.score = score;
  e.playtime = playtime;
  e.time = time;
  return e;
}

TEST(score_row_layout, short_and_long_names_share_both_edges) {
  in_time_zone zone("UTC");
  const score_row_size size = measure_score_rows(name_width);
  // Room for 43 of the widest characters, a gap, and the widest score there can be.
  EXPECT_EQ(size.name_column, 43 * 8);
  EXPECT_EQ(size.score_column, 11 * 8); // "-2147483648"
  EXPECT_EQ(size.width(), size.name_column + size.gap + size.score_column);
  EXPECT_GT(size.gap, 0);

  const std::string longest(43, 'W');
  const std::string from_a_file(1023, 'W');
  struct row {
    highscore_entry e;
    std::string name; // as shown
  };
  const row rows[] = {
      {entry("Al", 7, 3, 0), "Al"},
      {entry(longest, 2147483647, 86400, 1131199392), longest},
      {entry(from_a_file, -2147483647 - 1, 1, 1131199392), std::string(40, 'W') + "..."},
      {entry("J\xF6rg", 120, 61, 1131199392), "J\xF6rg"},
  };
  for (const row& r : rows) {
    score_row_text t;
    lay_out_score_row(r.e, size, name_width, small_width, t);
    EXPECT_FALSE(t.empty);
    EXPECT_EQ(t.name, r.name);
    // One left edge: name and date; one right edge: score and play time.
    EXPECT_EQ(t.name_x, 0);
    EXPECT_EQ(t.date_x, 0);
    EXPECT_EQ(t.score_x + name_width(t.score), size.width()) << t.score;
    EXPECT_EQ(t.play_time_x + small_width(t.play_time), size.width()) << t.play_time;
    // The name ends before the score column begins, however long it is.
    EXPECT_LE(t.name_x + name_width(t.name), size.name_column) << r.name;
    EXPECT_STREQ(t.date, r.e.time == 0 ? "1970-01-01 00:00" : "2005-11-05 14:03");
  }
}

TEST(score_row_layout, an_empty_place_is_a_dash_alone) {
  score_row_text t;
  lay_out_score_row(highscore_entry(), measure_score_rows(name_width), name_width, small_width, t);
  EXPECT_TRUE(t.empty);
  EXPECT_STREQ(t.name, "-");
  EXPECT_STREQ(t.score, "");
  EXPECT_STREQ(t.date, "");
  EXPECT_STREQ(t.play_time, "");
  // A place that holds anything but the empty one's values is a score, even "Nobody" at 0.
  for (const highscore_entry& e : {entry("Nobody", 0, 0, 5), entry("Nobody", 0, 3, 0),
                                   entry("Nobody", -1, 0, 0), entry("nobody", 0, 0, 0)}) {
    lay_out_score_row(e, measure_score_rows(name_width), name_width, small_width, t);
    EXPECT_FALSE(t.empty) << e.name << " " << e.score;
  }
}

TEST(score_row_layout, the_real_fonts_leave_no_name_over_its_column) {
  init_allegro_for_tests();
  auto width = [](const char* t) { return text_length(font, t); };
  const score_row_size size = measure_score_rows(width);
  score_row_text t;
  lay_out_score_row(entry(std::string(43, 'M'), 99999, 10, 0), size, width, width, t);
  EXPECT_EQ(t.name, std::string(43, 'M')) << "a name the entry takes always fits whole";
  EXPECT_LE(width(t.name), size.name_column);
  EXPECT_LT(size.name_column, t.score_x);
}
}  // namespace
