// The main menu's show: when it is due and which recording it plays.
#include "screens/idle_show.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/catalog_tables.h"
#include "common/golden_game.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "screens/test_seams.h"
#include "settings/scripted_input.h"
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

// The test seam's seconds, and the minute whenever they are not set or not usable.
TEST(attract_wait, the_show_waits_a_minute_unless_the_test_seam_gives_1_to_3600_seconds) {
  struct text_case {
    const char* text;
    int ms;
  };
  const text_case cases[] = {
      {nullptr, 60000}, {"", 60000},  {"0", 60000},     {"1", 1000},    {"2", 2000},
      {"3599", 3599000}, {"3600", 3600000}, {"3601", 60000}, {"-1", 60000}, {"5s", 60000},
      {" 5", 5000}, // as strtol reads it
  };
  for (const text_case& c : cases)
    EXPECT_EQ(attract_idle_ms_from(c.text), c.ms) << (c.text ? c.text : "not set");
  EXPECT_EQ(attract_idle_seconds, 60);
}

// The real delay, with no test variable: a menu left alone opens the show after 60 s on the
// dialogs' clock and not a millisecond before. (How input meanwhile moves it: attract_wait.)
class idle_timer_test : public ::testing::Test {
 protected:
  void SetUp() override {
    set_program_styles(font, font);
    unsetenv("MORLI_TEST_ATTRACT_SECONDS");
    ASSERT_EQ(attract_idle_ms(), 60000);
    menu.add(new m_text("Start game", 1, nullptr));
    menu.centre_for_keyboard();
  }
  bool open() const { return running_dialog() == &menu; }

  test_display display;
  scripted_input input;
  m_menu menu;
  idle_show_timer timer{&menu, show_code};
  static constexpr int show_code = 6;
};

TEST_F(idle_timer_test, a_menu_left_alone_opens_the_show_after_a_minute) {
  std::vector<bool> seen;
  input.wait(59999).then([&] { seen.push_back(open()); });
  input.wait(1);
  timer.arm();
  EXPECT_EQ(do_dialog(&menu, 0, 0), show_code);
  timer.disarm();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_EQ(scripted_input::clock_ms(), 60000);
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

// A key that goes down during the show ends it there; held on, it keeps the show's caller
// waiting until it is let go, so that the menu after it never sees that key.
struct held_key {
  int pass = 0;
  int down_from = 0, up_at = 0;
  int passes_at_return = 0;
};
held_key a_key;
bool holding_a_key(int code) {
  if (code == 1) ++a_key.pass;
  return code == KEY_A && a_key.pass >= a_key.down_from && a_key.pass < a_key.up_at;
}

class idle_show_key_test : public golden_crash_test {};

TEST_F(idle_show_key_test, a_key_held_down_ends_the_show_and_is_waited_for_until_let_go) {
  score_book book(catalog_keys()); // empty tables: the installed recording plays
  BITMAP* display = create_bitmap(640, 480);
  clear_to_color(display, 0);
  screens_seams().display = display;
  set_fixed_frame_time(1.0 / 60); // the show's 7 s take some 430 passes
  a_key = held_key{};
  a_key.down_from = 30;
  a_key.up_at = 90;
  platform_seams().key_state = holding_a_key;
  EXPECT_TRUE(play_idle_show(book, golden_path("traditional-sphere-crash")));
  a_key.passes_at_return = a_key.pass;
  platform_seams().key_state = nullptr;
  set_frame_clock(nullptr, 0);
  screens_seams().display = nullptr;
  destroy_bitmap(display);
  EXPECT_GE(a_key.passes_at_return, a_key.up_at) << "back only once the key was let go";
  EXPECT_LT(a_key.passes_at_return, a_key.up_at + 5) << "and at once then, not at the show's end";
}

}  // namespace
