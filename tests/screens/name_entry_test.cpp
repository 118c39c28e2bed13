// The end of a game with scripted keys: the name entry (who is asked, what is stored and remembered,
// what is shown) and the game-over notice.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/sound_recorder.h"
#include "common/temp_dir.h"
#include "game/game.h"
#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "harness/scripted_play.h"
#include "game/finished_game.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "scores/score_rows.h"
#include "screens/game_end.h"
#include "screens/name_entry.h"
#include "settings/fake_catalog.h"
#include "settings/game_settings.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"

namespace {
// What the dialog on the screen holds, read from its gadgets: the name field, the line under
// it, and the rows of a table.
template <class T>
std::vector<T*> children_of(g_gadget* root) {
  std::vector<T*> found;
  auto* group = dynamic_cast<g_group*>(root);
  if (!group) return found;
  for (node* n = group->children.next; n != &group->children; n = n->next)
    if (auto* t = dynamic_cast<T*>(static_cast<g_gadget*>(n))) found.push_back(t);
  return found;
}

m_string* name_field() {
  auto fields = children_of<m_string>(running_dialog());
  return fields.size() == 1 ? fields[0] : nullptr;
}

// The small line under the field: its text and colour.
struct hint_line {
  std::string text;
  int colour = -1;
};
hint_line name_hint() {
  auto labels = children_of<m_label>(running_dialog());
  if (labels.empty()) return {};
  const m_label* last = labels.back();
  return {last->text, last->style->disabled_colour};
}

// The places of the table on the screen that are highlighted.
std::vector<int> highlighted_places() {
  std::vector<int> places;
  auto rows = children_of<m_score_row>(running_dialog());
  for (std::size_t p = 0; p < rows.size(); p++)
    if (rows[p]->highlighted()) places.push_back(static_cast<int>(p));
  return places;
}

class name_entry_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    set_program_styles(font, font);
    saved_settings = settings;
    settings = new game_settings(); // this test's empty folder: no name entered yet
    book.load();
    for (int p = 0; p < highscore_places; p++) {
      hunt()[p].score = 100 - 10 * p; // 100, 90, ..., 10
      std::snprintf(hunt()[p].name, 1024, "Old%d", p);
    }
    g.surface = "sphere";
    g.type = game_type_hunt;
    g.end_time = 1700000000;
    g.outcome.finished = true;
  }
  void TearDown() override {
    delete settings;
    settings = saved_settings;
    in_temp_dir::TearDown();
  }
  // A game that ends with this score, and its name entry: the script's keys, then Escape from
  // the table.
  void enter(int score) {
    g.score = score;
    input.press(KEY_ESC, 27);
    EXPECT_TRUE(enter_high_score(g, book));
    EXPECT_TRUE(input.finished());
  }
  score_table& hunt() { return (*book.change("sphere"))[game_type_hunt]; }

  game_settings* saved_settings = nullptr;
  test_display display;
  counting_surface sphere{"Sphere", "sphere"};
  fake_catalog catalog{&sphere};
  score_book book{catalog_keys()};
  scripted_input input;
  finished_game g; // its recording not kept: no file
};

TEST_F(name_entry_test, an_empty_name_is_asked_for_and_the_score_waits) {
  g.score = 65;
  g.play_time = 95.9;
  hint_line at_first, after_enter, after_escape, later;
  std::vector<int> marked;
  input.then([&] { at_first = name_hint(); });
  input.press(KEY_ENTER, 13).then([&] { after_enter = name_hint(); });
  input.press(KEY_ESC, 27).then([&] { after_escape = name_hint(); });
  input.wait(2100).then([&] { later = name_hint(); sleep(2); });
  input.type("Ann").press(KEY_ENTER, 13);
  input.then([&] { marked = highlighted_places(); }).press(KEY_ESC, 27);
  const long before = std::time(nullptr);
  EXPECT_TRUE(enter_high_score(g, book));
  const long after = std::time(nullptr);
  EXPECT_TRUE(input.finished());

  EXPECT_EQ(at_first.text, "Enter saves");
  EXPECT_EQ(after_enter.text, "Type a name first");
  EXPECT_EQ(after_enter.colour, 2) << "bright: it asks for something";
  EXPECT_EQ(after_escape.text, "Type a name first") << "Escape cannot skip the entry either";
  EXPECT_EQ(later.text, "Enter saves") << "for a moment only";
  EXPECT_EQ(later.colour, 1);

  const highscore_entry& entry = hunt()[4];
  EXPECT_STREQ(entry.name, "Ann");
  EXPECT_EQ(entry.score, 65);
  EXPECT_EQ(entry.playtime, 95) << "whole seconds, the fraction dropped";
  EXPECT_EQ(entry.time, 1700000000) << "when the game ended, not when the name was typed";
  EXPECT_GE(after, before + 2);
  EXPECT_STREQ(hunt()[5].name, "Old4");
  EXPECT_EQ(marked, std::vector<int>{4}) << "the table shows the new entry highlighted";

  EXPECT_EQ(stored("morli.cfg", "sphere1", "name4"), "Ann");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "playtime4"), "95");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "name5"), "Old4");
}

TEST_F(name_entry_test, spaces_alone_are_no_name_and_escape_with_a_name_keeps_it) {
  std::string field_after_spaces;
  hint_line hint;
  input.type("  ").press(KEY_ENTER, 13);
  input.then([&] { field_after_spaces = name_field()->buffer; hint = name_hint(); });
  input.type(" Bo ").press(KEY_ESC, 27);
  enter(55);
  EXPECT_EQ(field_after_spaces, "");
  EXPECT_EQ(hint.text, "Type a name first");
  EXPECT_STREQ(hunt()[5].name, "Bo") << "as the file will give it back";
}

TEST_F(name_entry_test, the_field_takes_43_characters_and_flashes_its_caret_at_more) {
  bool full_flashed = false, flash_over = false, shown_after = false, unknown_flashed = false;
  std::string after_unknown;
  input.press(0, key_char_undrawable); // a character the fonts cannot draw (the euro sign)
  input.then([&] {
    unknown_flashed = name_field()->caret_flashing();
    after_unknown = name_field()->buffer;
  });
  input.type("0123456789012345678901234567890123456789012345");
  input.then([&] { full_flashed = name_field()->caret_flashing(); });
  input.wait(400).then([&] {
    flash_over = !name_field()->caret_flashing();
    shown_after = name_field()->caret_shown();
  });
  input.press(KEY_ENTER, 13);
  enter(1000);
  EXPECT_TRUE(unknown_flashed);
  EXPECT_EQ(after_unknown, "") << "nothing stands in for it";
  EXPECT_TRUE(full_flashed);
  EXPECT_TRUE(flash_over) << "a flash is short";
  EXPECT_TRUE(shown_after);
  EXPECT_STREQ(hunt()[0].name, "0123456789012345678901234567890123456789012");
}

TEST_F(name_entry_test, the_caret_blinks_with_one_wake_per_blink) {
  std::vector<bool> shown;
  auto look = [&] { shown.push_back(name_field()->caret_shown()); };
  int wakes_before = 0, wakes_after = 0;
  input.then(look).wait(530).then(look).wait(530).then(look);
  input.then([&] { wakes_before = input.wakes; }).wait(5300);
  input.then([&] { wakes_after = input.wakes; }).then(look);
  input.type("Al").then(look).wait(300).then(look).press(KEY_ENTER, 13);
  enter(77);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true, true, true}))
      << "on, off, on; after ten more blinks on; shown at once after a key, and still 0.3 s on";
  EXPECT_EQ(wakes_after - wakes_before, 10) << "5.3 s of rest: one step per blink, no more";
}

TEST_F(name_entry_test, the_last_name_comes_back_selected_also_after_a_restart) {
  input.type("J\xF6rg").press(KEY_ENTER, 13);
  enter(65);
  EXPECT_STREQ(settings->lastname, "J\xF6rg");
  EXPECT_NE(read_file("morli.cfg").find("lastname = J\xC3\xB6rg\n"), std::string::npos)
      << "in the [game] section, as UTF-8";

  // The next high score: the field holds "Jörg", selected; Enter keeps it.
  std::string offered;
  bool selected = false;
  input.then([&] { offered = name_field()->buffer; selected = name_field()->selected; });
  input.press(KEY_ENTER, 13);
  enter(200);
  EXPECT_EQ(offered, "J\xF6rg");
  EXPECT_TRUE(selected);
  EXPECT_STREQ(hunt()[0].name, "J\xF6rg");

  // After a restart: still "Jörg"; typing replaces it.
  delete settings;
  settings = new game_settings();
  EXPECT_STREQ(settings->lastname, "J\xF6rg");
  offered.clear();
  input.then([&] { offered = name_field()->buffer; });
  input.type("Ann").press(KEY_ENTER, 13);
  enter(300);
  EXPECT_EQ(offered, "J\xF6rg");
  EXPECT_STREQ(hunt()[0].name, "Ann");
  EXPECT_STREQ(settings->lastname, "Ann");
  EXPECT_EQ(stored("morli.cfg", "game", "lastname"), "Ann");
}

TEST_F(name_entry_test, a_score_that_cannot_be_saved_is_told_before_the_table) {
  const std::string previous = "[sphere1]\nname0 = Kept\nscore0 = 5\n";
  write_file("morli.cfg", previous);
  chmod("morli.cfg", 0444);
  std::vector<text_band> notice;
  std::vector<int> marked;
  input.type("Ann").press(KEY_ENTER, 13);
  input.then([&] { notice = text_bands(display.bmp); }).press(KEY_ENTER, 13);
  input.then([&] { marked = highlighted_places(); });
  enter(65);
  EXPECT_EQ(notice.size(), 2u) << "the reason, then Ok";
  EXPECT_EQ(marked, std::vector<int>{4}) << "the table after the notice";
  EXPECT_STREQ(hunt()[4].name, "Ann") << "kept for this run";
  EXPECT_EQ(read_file("morli.cfg"), previous);
  chmod("morli.cfg", 0644); // the settings are written back at the end of the test
}

TEST_F(name_entry_test, no_dialog_without_a_place) {
  sound_recorder heard;
  struct row { int score; const char* key; };
  // The last two: a surface without a key, and one the book keeps no tables for.
  const row rows[] = {{10, "sphere"}, {0, "sphere"}, {-5, "sphere"}, {500, ""}, {500, "torus"}};
  for (const row& r : rows) {
    g.score = r.score;
    g.surface = r.key;
    // A dialog would wait for keys the script does not have.
    EXPECT_FALSE(enter_high_score(g, book)) << r.score << r.key;
    EXPECT_EQ(hunt()[9].score, 10) << r.score;
  }
  g.surface = "sphere";
  g.score = 500;
  g.outcome.finished = false; // left while paused
  EXPECT_FALSE(enter_high_score(g, book));
  EXPECT_FALSE(file_exists("morli.cfg"));
  EXPECT_TRUE(heard.sounds.empty()) << "no fanfare either";
}
}  // namespace

// ---- A whole game through the game loop: the worm hunts pieces until it has grown, then
// circles into its own trail; the game ends, the player types a name, the table shows it.

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "playfields/catalog.h"
#include "game/recording_file.h"
#include "screens/game_display.h"
#include "screens/play_loop.h"
#include "screens/test_seams.h"
#include "settings/game_settings.h"
#include "view/view_state.h"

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
    book = std::make_unique<score_book>(catalog_keys());
    book->load();
    sphere->prepare(mesh_choice{});
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    set_fixed_frame_time(0);
    set_frame_clock(nullptr, 0);
    screens_seams().display = nullptr;
    current_game = nullptr;
    delete settings;
    settings = saved_settings;
    in_temp_dir::TearDown();
  }

  // A new Traditional game on the sphere, played by these hands at 60 frames a second.
  std::unique_ptr<simplegame> new_game(key_state_reader hands) {
    auto g = std::make_unique<simplegame>();
    hunted_game = g.get();
    current_game = g.get();
    g->surface = sphere;
    g->reset(scripted_seed);
    set_fixed_frame_time(1.0 / 60);
    platform_seams().key_state = hands;
    screens_seams().display = display.bmp;
    return g;
  }

  game_settings* saved_settings = nullptr;
  playfield* sphere = nullptr;
  std::unique_ptr<score_book> book;
  test_display display;
  scripted_input input;
  std::unique_ptr<view_state> view = std::make_unique<view_state>();
};

TEST_F(finished_game_test, a_game_that_ends_enters_the_table_and_saves_it) {
  auto g = new_game(player_keys);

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
  ASSERT_EQ(play_game(*g, *view, score_lines_for(*g, *book, false)), play_end::over);
  show_game_end(game_ended_now(*g), *book); // as the main menu does: the name entry
  EXPECT_FALSE(g->running) << "the game ended";
  EXPECT_TRUE(input.finished());
  ASSERT_GE(g->score, score_to_reach);
  EXPECT_GT(g->worm.trail_length, worm_start_length) << "the worm grew before it crossed itself";
  EXPECT_NE(g->worm.death_time, 0) << "the worm died; the game was not paused";
  EXPECT_LT(held_when_asked, 0) << "the name entry waited until the steering keys were let go";

  const highscore_entry& e = (*book->tables("sphere"))[game_type_traditional][0];
  EXPECT_STREQ(e.name, "Wormy");
  EXPECT_EQ(e.score, g->score);
  EXPECT_EQ(e.playtime, static_cast<int>(g->play_time));
  EXPECT_GT(e.playtime, 0);
  // With the game's recording, which names its entry.
  ASSERT_TRUE(entry_has_replay("sphere", game_type_traditional, e));
  const opened_recording kept =
      open_recording_file(entry_replay_path("sphere", game_type_traditional, e.recording).c_str());
  ASSERT_TRUE(kept.ok) << kept.reason;
  EXPECT_EQ(kept.recording.header().entry.name, "Wormy");
  EXPECT_EQ(kept.recording.header().entry.end_time, e.time);
  EXPECT_EQ(kept.recording.header().entry.table, "sphere");
  EXPECT_EQ(kept.outcome.score, g->score);
  // The table, then the game's score lines at the bottom of the screen.
  ASSERT_GE(table.size(), 12u);
  EXPECT_EQ(table[0].colours, std::set<int>{2}) << "the title";
  EXPECT_EQ(table[1].colours, std::set<int>{2}) << "the new entry is highlighted";
  int dashes = 0;
  for (const text_band& b : table) dashes += b.colours == std::set<int>{3};
  EXPECT_EQ(dashes, 10) << "a dim dash for each of the nine empty places, and the dim hint";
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

// The player's hands when the pieces come to the worm: the piece is put on the worm's head at
// every read of the keys (a catch by the game's own rules) until the score is reached, then the
// worm turns hard into its grown trail; the turning keys stay down after the end as before.
bool feeding_keys(int code) {
  simplegame& g = *hunted_game;
  if (g.running && g.score < score_to_reach && g.worm.death_time == 0) {
    g.piece.pos = g.worm.pos, g.piece.dir = g.worm.dir, g.piece.normal = g.worm.normal;
    g.piece.params = g.worm.params;
    return false;
  }
  const bool turning = code == settings->key_left || code == settings->key_down;
  if (!g.running) return turning && held_after_end-- > 0;
  return turning;
}

TEST_F(finished_game_test, a_game_that_misses_the_table_ends_with_its_score_and_a_key) {
  for (int p = 0; p < highscore_places; p++) {
    highscore_entry& e = (*book->change("sphere"))[game_type_traditional][p];
    set_entry_name(e, p ? "Bob" : "Alice");
    e.score = 1000000 - p;
    e.playtime = 600;
    e.time = 1000000000;
  }
  auto g = new_game(feeding_keys);

  held_after_end = 1000000; // the turning keys stay down through the crash
  std::vector<std::string> shown, still_shown;
  auto lines = [](std::vector<std::string>& out) {
    for (const m_label* l : children_of<m_label>(running_dialog())) out.push_back(l->text);
  };
  input.then([&] { lines(shown); });
  input.press(KEY_ENTER, 13); // while the keys are held: not an answer
  input.then([&] { lines(still_shown); held_after_end = 0; });
  input.wait(50);             // the notice sees the keys go up
  input.press(KEY_SPACE, ' ');
  ASSERT_EQ(play_game(*g, *view, score_lines_for(*g, *book, false)), play_end::over);
  show_game_end(game_ended_now(*g), *book); // as the main menu does when a game is over
  EXPECT_FALSE(g->running);
  EXPECT_TRUE(input.finished()) << "the notice closed with the key after the release";
  ASSERT_GE(g->score, score_to_reach);
  const std::vector<std::string> expected = {
      "Game over: " + std::to_string(g->score) + " points",
      "Best on Sphere, Traditional: 1000000 by Alice", "Press a key"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(still_shown, expected);
  EXPECT_STREQ((*book->tables("sphere"))[game_type_traditional][9].name, "Bob")
      << "the table is as it was";
  EXPECT_FALSE(file_exists("morli.cfg")) << "nothing to save";
}
}  // namespace
