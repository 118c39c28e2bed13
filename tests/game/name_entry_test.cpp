// The name entry after a game with scripted keys: who is asked, what is stored, what is shown.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/name_entry.h"
#include "game/scripted_play.h"
#include "gui/menu_style.h"
#include "scores/highscore_table.h"
#include "settings/fake_catalog.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"
#include "common/sound_recorder.h"
#include "common/temp_dir.h"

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

TEST_F(name_entry_test, a_score_that_cannot_be_saved_is_told_before_the_table) {
  const std::string previous = "[sphere1]\nname0 = Kept\nscore0 = 5\n";
  write_file("morli.cfg", previous);
  chmod("morli.cfg", 0444);
  g.score = 65;
  std::vector<text_band> notice, table;
  input.type("Ann").press(KEY_ENTER, 13);
  input.then([&] { notice = text_bands(display.bmp); }).press(KEY_ENTER, 13);
  input.then([&] { table = text_bands(display.bmp); }).press(KEY_ESC, 27);
  enter_high_score(g);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(notice.size(), 2u) << "the reason, then Ok";
  EXPECT_EQ(table.size(), 23u) << "the table after the notice";
  EXPECT_STREQ(sphere.scores[game_type_hunt][4].name, "Ann") << "kept for this run";
  EXPECT_EQ(read_file("morli.cfg"), previous);
}

TEST_F(name_entry_test, no_dialog_without_a_place) {
  sound_recorder heard;
  struct row { int score; const char* key; };
  const row rows[] = {{10, "sphere"}, {0, "sphere"}, {-5, "sphere"}, {500, nullptr}};
  for (const row& r : rows) {
    g.score = r.score;
    sphere.key = r.key;
    enter_high_score(g); // a dialog would wait for keys the script does not have
    EXPECT_EQ(sphere.scores[game_type_hunt][9].score, 10) << r.score;
  }
  EXPECT_FALSE(file_exists("morli.cfg"));
  EXPECT_TRUE(heard.sounds.empty()) << "no fanfare either";
}
}  // namespace

// ---- A whole game through the game loop: the worm hunts pieces until it has grown, then
// circles into its own trail; the game ends, the player types a name, the table shows it.

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "platform/keys.h"
#include "playfields/catalog.h"
#include "settings/game_settings.h"

namespace {
constexpr int menu_colours = 3;    // text colours 1-3; the game's ramps lie above
// A few catches: the trail then outgrows the tightest circle the worm can turn (0.67 units).
constexpr int score_to_reach = 80;
simplegame* hunted_game = nullptr;

// Polls of the held keys after the crash before the player lets go.
int held_after_end = 0;

// The player's hands: steer towards the piece until the score is reached, then turn hard left
// and keep both keys down for a while after the game has ended.
bool player_keys(int code) {
  const simplegame& g = *hunted_game;
  const bool turning = code == settings->key_left || code == settings->key_down;
  if (!g.running) return turning && held_after_end-- > 0;
  if (g.score >= score_to_reach) return turning;
  const point3 left = cross(g.worm.normal, g.worm.dir);
  const double side = dot(left, sub(g.piece.pos, g.worm.pos));
  if (code == settings->key_left) return side > 0;
  if (code == settings->key_right) return side <= 0;
  return false;
}

class finished_game_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    install_test_colour_map();
    set_program_styles(font, font);
    saved_settings = settings;
    settings = new game_settings(); // reads this test's empty directory: the defaults
    catalog_init();
    sphere = playfields[0];
    ASSERT_STREQ(sphere->key, "sphere");
    load_scores(*sphere);
    if (!sphere->prepared) sphere->prepare();
  }
  void TearDown() override {
    set_key_state_reader(nullptr);
    set_fixed_frame_time(0);
    set_frame_clock(nullptr, 0);
    set_display_bitmap(nullptr);
    current_game = nullptr;
    delete settings;
    settings = saved_settings;
    in_temp_dir::TearDown();
  }

  game_settings* saved_settings = nullptr;
  playfield* sphere = nullptr;
  test_display display;
  scripted_input input;
};

TEST_F(finished_game_test, a_game_that_ends_enters_the_table_and_saves_it) {
  auto g = std::make_unique<simplegame>();
  hunted_game = g.get();
  current_game = g.get();
  g->surface = sphere;
  g->reset(scripted_seed);
  set_fixed_frame_time(1.0 / 60);
  set_key_state_reader(player_keys);
  set_display_bitmap(display.bmp);

  sound_recorder heard;
  std::vector<played_sound> before_typing;
  held_after_end = 200;
  int held_when_asked = -1;
  std::vector<text_band> table;
  input.then([&] {
    before_typing = heard.sounds;
    held_when_asked = held_after_end;
  });
  input.type("Wormy").press(KEY_ENTER, 13);
  // Only the menu colours: the dimmed game stays behind the dialogs.
  input.then([&] { table = text_bands(display.bmp, menu_colours); }).press(KEY_ENTER, 13);
  ASSERT_EQ(g->run(), play_end::over); // then the main menu asks for the name
  enter_high_score(*g);
  EXPECT_FALSE(g->running) << "the game ended";
  EXPECT_TRUE(input.finished());
  ASSERT_GE(g->score, score_to_reach);
  EXPECT_GT(g->worm.trail_length, worm_start_length) << "the worm grew before it crossed itself";
  EXPECT_NE(g->worm.death_time, 0) << "the worm died; the game was not paused";
  EXPECT_LT(held_when_asked, 0) << "the name entry waited until the steering keys were let go";

  const highscore_entry& e = sphere->scores[game_type_traditional][0];
  EXPECT_STREQ(e.name, "Wormy");
  EXPECT_EQ(e.score, g->score);
  EXPECT_EQ(e.playtime, static_cast<int>(g->play_time));
  EXPECT_GT(e.playtime, 0);
  // The table, then the game's score lines at the bottom of the screen.
  ASSERT_GE(table.size(), 23u);
  EXPECT_EQ(table[0].colours, std::set<int>{2}) << "the title";
  EXPECT_EQ(table[1].colours, std::set<int>{2}) << "the new entry is highlighted";
  EXPECT_EQ(table[3].colours, std::set<int>{1});
  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "Wormy");
  EXPECT_EQ(stored("morli.cfg", "sphere", "score0"), std::to_string(g->score));
  EXPECT_EQ(stored("morli.cfg", "sphere1", "name0"), "Nobody");

  // Heard: a catch per catch, the burst at the crash, the fanfare as the name entry opened, then
  // a click for the typed name and one for the table's "Ok".
  ASSERT_GE(before_typing.size(), 3u);
  EXPECT_EQ(before_typing.back().id, sound_fanfare);
  EXPECT_EQ(before_typing[before_typing.size() - 2].id, sound_death);
  for (std::size_t i = 0; i + 2 < before_typing.size(); i++)
    EXPECT_EQ(before_typing[i].id, sound_catch) << i;
  EXPECT_EQ(heard.count(sound_fanfare), 1);
  EXPECT_EQ(heard.count(sound_death), 1);
  EXPECT_EQ(heard.count(sound_click), 2);
  EXPECT_EQ(heard.sounds.size(), before_typing.size() + 2);
}
}  // namespace
