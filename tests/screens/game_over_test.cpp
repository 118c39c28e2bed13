// The game-over notice: its lines for tables of every kind, and how it closes.
#include "screens/game_over.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "game/finished_game.h"
#include "scores/highscore_table.h"
#include "scores/score_book.h"
#include "settings/fake_catalog.h"
#include "settings/game_settings.h"
#include "settings/scripted_input.h"

namespace {

int eight_per_character(const char* text) { return 8 * static_cast<int>(std::strlen(text)); }

TEST(game_over_lines, score_and_the_best_of_the_table) {
  counting_surface klein{"Klein bottle", "klein"};
  fake_catalog catalog{&klein};
  score_book book(catalog_keys());
  const std::string long_name(43, 'W');
  const std::string file_name(200, 'F'); // only a hand-made file holds a name this long
  struct row {
    int type, score;
    const char* holder; // at place 0; null: the table is empty
    int best;
    int max_width;
    std::vector<std::string> lines;
  };
  const row rows[] = {
      {0, 124, "Alice", 10000, 600,
       {"Game over: 124 points", "Best on Klein bottle, Traditional: 10000 by Alice"}},
      {1, 1, "Bo", 5, 600, {"Game over: 1 point", "Best on Klein bottle, Hunt: 5 by Bo"}},
      {2, 0, nullptr, 0, 600, {"Game over: 0 points", "Best on Klein bottle, Blind: none yet"}},
      // Too wide for one line: the holder goes on a line of its own.
      {0, 3, long_name.c_str(), 77, 600,
       {"Game over: 3 points", "Best on Klein bottle, Traditional: 77", "by " + long_name}},
      {1, 3, "Alice", 10000, 8 * 40,
       {"Game over: 3 points", "Best on Klein bottle, Hunt: 10000", "by Alice"}},
      {1, 3, file_name.c_str(), 9, 600,
       {"Game over: 3 points", "Best on Klein bottle, Hunt: 9", "by " + std::string(43, 'F')}},
  };
  for (const row& r : rows) {
    score_tables& tables = *book.change("klein");
    for (auto& table : tables)
      for (highscore_entry& e : table) e = highscore_entry();
    if (r.holder) {
      set_entry_name(tables[r.type][0], r.holder);
      tables[r.type][0].score = r.best;
    }
    finished_game g;
    g.surface = "klein";
    g.type = r.type;
    g.score = r.score;
    const game_over_text t = game_over_lines(g, book, r.max_width, eight_per_character);
    std::vector<std::string> got(t.lines, t.lines + t.count);
    EXPECT_EQ(got, r.lines) << r.score;
  }
  finished_game nowhere; // no surface
  nowhere.score = 7;
  game_over_text t = game_over_lines(nowhere, book, 600, eight_per_character);
  EXPECT_EQ(t.count, 1);
  EXPECT_STREQ(t.lines[0], "Game over: 7 points");
  nowhere.surface = "trefoil"; // a surface this catalog lacks
  t = game_over_lines(nowhere, book, 600, eight_per_character);
  EXPECT_EQ(t.count, 1);
  EXPECT_STREQ(t.lines[0], "Game over: 7 points");
}

// The steering keys as the notice reads them: held until the script lets go.
bool left_held = false;
bool held_keys(int code) { return left_held && code == KEY_LEFT; }

class game_over_notice_test : public ::testing::Test {
 protected:
  void SetUp() override {
    set_program_styles(font, font);
    saved_settings = settings;
    settings = nullptr; // the default keys: Left, Right, Up and Down steer
    platform_seams().key_state = held_keys;
    left_held = false;
    g.surface = "sphere";
    g.score = 42;
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    settings = saved_settings;
  }
  bool open() const {
    g_gadget* root = running_dialog();
    auto* first = root ? dynamic_cast<m_text*>(static_cast<g_gadget*>(
                             static_cast<g_group*>(root)->children.next))
                       : nullptr;
    return first && std::strcmp(first->text, "Game over: 42 points") == 0;
  }

  game_settings* saved_settings = nullptr;
  test_display display;
  counting_surface sphere{"Sphere", "sphere"};
  fake_catalog catalog{&sphere};
  score_book book{catalog_keys()};
  scripted_input input;
  finished_game g;
};

TEST_F(game_over_notice_test, keys_of_the_crash_do_not_close_it_and_the_next_key_does) {
  left_held = true;
  std::vector<bool> seen;
  auto look = [&] { seen.push_back(open()); };
  input.then(look);
  input.press(KEY_LEFT).press(KEY_ENTER, 13).then(look); // a repeat, a key while Left is down
  input.then([] { left_held = false; });
  input.press(KEY_LEFT).then(look); // a repeat still in the buffer as Left goes up
  input.press(KEY_ESC, 27);
  show_game_over(g, book, false);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

TEST_F(game_over_notice_test, once_the_keys_are_up_any_key_closes_it) {
  left_held = true;
  input.then([] { left_held = false; }).wait(40); // the notice looks again and finds them up
  input.press(KEY_LEFT);                           // now a key like any other
  show_game_over(g, book, false);
  EXPECT_TRUE(input.finished());
}

TEST_F(game_over_notice_test, with_auto_restart_it_closes_by_itself_after_two_seconds) {
  std::vector<bool> seen;
  std::string hint;
  input.then([&] {
    seen.push_back(open());
    hint = static_cast<m_text*>(static_cast<g_gadget*>(
                                    static_cast<g_group*>(running_dialog())->children.prev))
               ->text;
  });
  input.wait(1990).then([&] { seen.push_back(open()); });
  input.wait(10);
  show_game_over(g, book, true);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_EQ(hint, "Next game in a moment");
  EXPECT_EQ(scripted_input::clock_ms(), 2000);
}

// Escape at the notice is no next game: the main menu instead. Any other key, or the two
// seconds of Auto restart, goes on to the next game.
TEST_F(game_over_notice_test, escape_asks_for_the_main_menu_and_any_other_key_for_the_next_game) {
  struct answer {
    int scancode, ascii; // 0: none, the notice's own two seconds
    bool next_game;
  };
  for (const answer& a : {answer{KEY_ESC, 27, false}, answer{KEY_ENTER, 13, true},
                          answer{KEY_SPACE, ' ', true}, answer{0, 0, true}}) {
    SCOPED_TRACE(a.scancode);
    if (a.scancode)
      input.press(a.scancode, a.ascii);
    else
      input.wait(2000);
    EXPECT_EQ(show_game_over(g, book, true), a.next_game);
    EXPECT_TRUE(input.finished());
  }
}
}  // namespace
