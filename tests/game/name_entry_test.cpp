// The name entry after a game with scripted keys: who is asked, what is stored, what is shown.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>

#include "game/game.h"
#include "game/name_entry.h"
#include "gui/menu_style.h"
#include "scores/highscore_table.h"
#include "settings/fake_catalog.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"
#include "settings/temp_dir.h"

namespace {
class name_entry_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    set_program_styles(font, font);
    load_scores(sphere);
    for (int p = 0; p < highscore_places; p++) {
      sphere.scores[game_type_hunt][p].score = 100 - 10 * p; // 100, 90, ..., 10
      std::snprintf(sphere.scores[game_type_hunt][p].name, 1024, "Old%d", p);
    }
    g.surface = &sphere;
    g.type = game_type_hunt;
  }

  test_display display;
  counting_surface sphere{"Sphere", "sphere"};
  scripted_input input;
  game g;
};

TEST_F(name_entry_test, a_qualifying_game_asks_until_a_name_is_typed) {
  g.score = 65;
  g.play_time = 95.9;
  std::vector<text_band> table;
  int dialogs_before_typing = 0;
  input.press(KEY_ENTER, 13);  // an empty name: the dialog comes back
  input.press(KEY_ESC, 27);    // so does Escape
  input.then([&] { dialogs_before_typing = 1; sleep(2); });
  input.type("Ann").press(KEY_ENTER, 13);
  input.then([&] { table = text_bands(display.bmp); }).press(KEY_ESC, 27);
  const long before = std::time(nullptr);
  enter_high_score(g);
  const long after = std::time(nullptr);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(dialogs_before_typing, 1);

  const highscore_entry& e = sphere.scores[game_type_hunt][4];
  EXPECT_STREQ(e.name, "Ann");
  EXPECT_EQ(e.score, 65);
  EXPECT_EQ(e.playtime, 95) << "whole seconds, the fraction dropped";
  EXPECT_GE(e.time, before);
  EXPECT_LE(e.time, before + 1) << "the time is taken before the name is typed";
  EXPECT_GE(after, before + 2);
  EXPECT_STREQ(sphere.scores[game_type_hunt][5].name, "Old4");

  // The table was shown with place 4 highlighted: bands are the title, then row and info
  // line per place.
  ASSERT_EQ(table.size(), 23u);
  EXPECT_EQ(table[1 + 2 * 4].colours, std::set<int>{2});
  EXPECT_EQ(table[1 + 2 * 3].colours, std::set<int>{1});

  EXPECT_EQ(stored("morli.cfg", "sphere1", "name4"), "Ann");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "playtime4"), "95");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "name5"), "Old4");
}

TEST_F(name_entry_test, the_name_field_ends_at_43_characters) {
  g.score = 1000;
  input.type("0123456789012345678901234567890123456789012345").press(KEY_ENTER, 13);
  input.press(KEY_ESC, 27);
  enter_high_score(g);
  EXPECT_TRUE(input.finished());
  EXPECT_STREQ(sphere.scores[game_type_hunt][0].name,
               "0123456789012345678901234567890123456789012");
}

TEST_F(name_entry_test, no_dialog_without_a_place) {
  struct row { int score; const char* key; };
  const row rows[] = {{10, "sphere"}, {0, "sphere"}, {-5, "sphere"}, {500, nullptr}};
  for (const row& r : rows) {
    g.score = r.score;
    sphere.key = r.key;
    enter_high_score(g); // a dialog would wait for keys the script does not have
    EXPECT_EQ(sphere.scores[game_type_hunt][9].score, 10) << r.score;
  }
  EXPECT_FALSE(file_exists("morli.cfg"));
}
}  // namespace
