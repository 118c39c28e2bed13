// The main menu's show: when it is due and which recording it plays.
#include "screens/idle_show.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/catalog_tables.h"
#include "scores/replay_files.h"

namespace {

TEST(attract_wait, counts_from_the_later_of_the_menu_opening_and_the_last_input) {
  constexpr int idle = 60000;
  struct timing {
    std::int64_t now, opened, input;
    int left;
  };
  const timing cases[] = {
      {1000, 1000, 0, idle},          // just opened; input from before (in play) does not count
      {60999, 1000, 0, 1},
      {61000, 1000, 0, 0},            // a minute later: due
      {70000, 1000, 500, 0},          // and past it: still due, never negative
      {61000, 1000, 30000, 29000},    // a key half-way: the minute counts from it
      {90000, 1000, 30000, 0},
      {5000, 1000, 5000, idle},       // a key this very moment
      {5000, 1000, 9000, idle},       // a clock read before the latest input: never longer
  };
  for (const timing& c : cases)
    EXPECT_EQ(attract_wait_ms(c.now, c.opened, c.input, idle), c.left)
        << c.now << " " << c.opened << " " << c.input;
  EXPECT_EQ(attract_idle_ms() % 1000, 0);
  EXPECT_GE(attract_idle_ms(), 1000);
}

class idle_show_test : public catalog_tables {
 protected:
  void SetUp() override {
    catalog_tables::SetUp();
    std::filesystem::create_directory("replays");
  }
};

TEST_F(idle_show_test, the_show_plays_the_best_table_recording_else_the_installed_one) {
  EXPECT_EQ(installed_show_recording("morli.dat"), "attract.replay") << "beside morli.dat, found here";
  EXPECT_EQ(installed_show_recording("/usr/share/morli/morli.dat"), "/usr/share/morli/attract.replay");
  std::string path = "unchanged";
  EXPECT_FALSE(choose_show_recording(*book, "attract.replay", path)) << "neither: no show";
  write_file("attract.replay", "installed");
  ASSERT_TRUE(choose_show_recording(*book, "attract.replay", path));
  EXPECT_EQ(path, "attract.replay");
  // An entry without a file does not count; the best with one wins over the installed game.
  place(*torus, 2, 0, "Top", 900, 5, 1);
  const highscore_entry& kept = place(*sphere, 1, 0, "Ann", 300, 7, 2);
  const std::string kept_path = entry_replay_path("sphere", 1, kept.recording);
  write_file(kept_path, "kept");
  ASSERT_TRUE(choose_show_recording(*book, "attract.replay", path));
  EXPECT_EQ(path, kept_path);
  std::filesystem::create_directory("folder.replay");
  std::filesystem::remove(kept_path);
  EXPECT_FALSE(choose_show_recording(*book, "folder.replay", path)) << "a folder is no recording";
}

}  // namespace
