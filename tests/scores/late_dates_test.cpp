// A score made after January 2038 keeps its date in morli.cfg, in the table's text and in a merge.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "common/score_entry.h"
#include "common/temp_dir.h"
#include "scores/highscore_table.h"
#include "scores/score_book.h"
#include "scores/score_rows.h"

namespace {

constexpr std::int64_t new_year_2040 = 2208988800; // 2040-01-01 00:00:00 UTC
// What 32 bits would have made of it: a date in 1903.
constexpr std::int64_t new_year_2040_cut_to_32_bits = new_year_2040 - (std::int64_t(1) << 32);

class LateDates : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    const char* tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (tz) old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (had_tz_)
      setenv("TZ", old_tz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    in_temp_dir::TearDown();
  }

 private:
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(LateDates, A2040ScoreIsStoredReadBackAndShown) {
  score_book book({"sphere"});
  book.load();
  score_table& hunt = (*book.change("sphere"))[1];
  ASSERT_EQ(insert_into_table(hunt, score_entry("Future", 70, 12, new_year_2040)), 0);
  ASSERT_TRUE(book.save());
  // The same decimal text as ever: older versions read it too.
  EXPECT_EQ(stored("morli.cfg", "sphere1", "time0"), "2208988800");

  score_book again({"sphere"});
  again.load();
  const highscore_entry& read = (*again.tables("sphere"))[1][0];
  EXPECT_EQ(read.time, new_year_2040);
  EXPECT_STREQ(read.name, "Future");

  char date[64];
  format_score_date(date, sizeof date, read.time);
  EXPECT_STREQ(date, "2040-01-01 00:00");
}

TEST_F(LateDates, MergingTellsA2040ScoreFromItsDateCutTo32Bits) {
  write_file("other.cfg", "[sphere]\n"
                          "name0 = Future\nscore0 = 70\nplaytime0 = 12\ntime0 = 2208988800\n"
                          "name1 = Future\nscore1 = 70\nplaytime1 = 12\ntime1 = -2085978496\n");
  score_book book({"sphere"});
  book.load();
  ASSERT_TRUE(book.merge("other.cfg"));
  const score_tables& tables = *book.tables("sphere");
  EXPECT_EQ(tables[0][0].time, new_year_2040);
  EXPECT_EQ(tables[0][1].time, new_year_2040_cut_to_32_bits) << "two different games";

  // Merged again: both are already there, nothing is added twice.
  merge_count count;
  ASSERT_TRUE(book.merge("other.cfg", &count));
  EXPECT_EQ(count.found, 2);
  EXPECT_EQ(count.added, 0);
  EXPECT_STRNE(tables[0][2].name, "Future");

  score_book saved({"sphere"});
  saved.load();
  EXPECT_EQ((*saved.tables("sphere"))[0][0].time, new_year_2040);
  EXPECT_EQ((*saved.tables("sphere"))[0][1].time, new_year_2040_cut_to_32_bits);
}

} // namespace
