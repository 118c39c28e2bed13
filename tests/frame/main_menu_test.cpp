// The main menu in-process with scripted keys: a new game that ends, its name entry, the
// automatic restart, pausing, "Continue game" becoming available, and quitting.
#include "frame/main_menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/globals.h"
#include "game/game.h"
#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/menu_items.h"
#include "geometry/point3.h"
#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/menu_items.h"
#include "platform/close_request.h"
#include "platform/keys.h"
#include "playfields/catalog.h"
#include "scores/replay_files.h"
#include "settings/game_settings.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"
#include "common/temp_dir.h"
#include "platform/test_seams.h"
#include "screens/game_display.h"
#include "screens/test_seams.h"

namespace {
constexpr int menu_colours = 3;    // text colours 1-3; the game's ramps lie above
// A few catches: the trail then outgrows the tightest circle the worm can turn (0.67 units).
constexpr int score_to_reach = 80;
constexpr double give_up_after = 600; // seconds of play: a game that will not end is paused
constexpr double pause_after = 0.5; // seconds into the restarted game
std::uint32_t game_seed = 1;

struct play_record {
  int games_started = 0;
  game* last_game = nullptr;
  double last_play_time = 0;
  bool pause_sent = false;
  int held_after_end = 200; // polls of the turning keys after the crash
} record;

// The player's hands in the first game: hunt pieces, then circle into the trail. In the
// restarted game: press Escape once after a moment.
bool player_keys(int code) {
  auto* g = dynamic_cast<simplegame*>(current_game);
  if (!g) return false;
  if (g != record.last_game || g->play_time < record.last_play_time) record.games_started++;
  record.last_game = g;
  record.last_play_time = g->play_time;
  if (record.games_started >= 2) {
    if (code == KEY_ESC && g->running && g->play_time > pause_after && !record.pause_sent) {
      record.pause_sent = true;
      return true;
    }
    return false;
  }
  if (g->play_time > give_up_after) return code == KEY_ESC;
  const bool turning = code == settings->key_left || code == settings->key_down;
  if (!g->running) return turning && record.held_after_end-- > 0; // let go a little later
  if (g->score >= score_to_reach) return turning;
  const point3 left = cross(g->worm.normal, g->worm.dir);
  const double side = dot(left, sub(g->piece.pos, g->worm.pos));
  if (code == settings->key_left) return side > 0;
  if (code == settings->key_right) return side <= 0;
  return false;
}

// Pauses the game every `pause_every` seconds of play; notes the mesh size of each run.
constexpr double pause_every = 0.3;
struct pause_record {
  double next_pause = pause_every;
  double last_play_time = 0;
  bool play_time_went_back = false;
  std::vector<int> mesh_points; // the surface's point count during each run
} pauses;

bool pausing_keys(int code) {
  game* g = current_game;
  if (!g || !g->running || !g->surface) return false;
  if (g->play_time < pauses.last_play_time) pauses.play_time_went_back = true;
  pauses.last_play_time = g->play_time;
  if (code != KEY_ESC || g->play_time < pauses.next_pause) return false;
  pauses.mesh_points.push_back(g->surface->point_count);
  pauses.next_pause = g->play_time + pause_every;
  return true;
}

class main_menu_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    install_test_colour_map();
    saved_settings = settings;
    settings = new game_settings(); // this test's empty directory: the defaults
    settings->autorestart = true;
    catalog_init();
    set_fixed_frame_time(1.0 / 60);
    platform_seams().key_state = player_keys;
    screens_seams().display = display.bmp;
    // Every game starts the same way, so the hunt ends alike on every run.
    screens_seams().seed = [] { return game_seed; };
    record = play_record{};
    pauses = pause_record{};
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    screens_seams().seed = nullptr;
    set_fixed_frame_time(0);
    set_frame_clock(nullptr, 0);
    screens_seams().display = nullptr;
    delete settings;
    settings = saved_settings;
    catalog_init(); // the menu destroyed the catalog when it ended
    in_temp_dir::TearDown();
  }

  game_settings* saved_settings = nullptr;
  test_display display;
  scripted_input input;
};

TEST_F(main_menu_test, a_finished_game_restarts_and_a_paused_one_waits_in_the_menu) {
  std::vector<text_band> first_menu, paused_menu;
  input.then([&] { first_menu = text_bands(display.bmp, menu_colours); });
  int held_when_asked = -1;
  input.press(KEY_ENTER, 13);                        // "New game" on "Sphere", Traditional
  input.then([&] { held_when_asked = record.held_after_end; });
  input.type("Ann").press(KEY_ENTER, 13);            // the name entry after the first game
  input.press(KEY_ENTER, 13);                        // "Ok" under the table; a new game starts
  input.then([&] { paused_menu = text_bands(display.bmp, menu_colours); });
  input.press(KEY_UP).press(KEY_ENTER, 13);          // from "Continue game" up to "Quit"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);        // "Yes": abandon the paused game
  main_menu();

  EXPECT_TRUE(input.finished());
  EXPECT_EQ(record.games_started, 2) << "one game ended, the next started by itself";
  EXPECT_TRUE(record.pause_sent);
  EXPECT_LT(held_when_asked, 0) << "the name entry waited until the turning keys were let go";
  EXPECT_EQ(current_game, nullptr);
  EXPECT_EQ(playfield_count, 0) << "the surfaces are destroyed at the end";

  // Title, maker, "Continue game", "New game", ...: the third line disabled at first, then
  // enabled and focused in the menu of the paused game, under the line that names it.
  ASSERT_EQ(first_menu.size(), 9u);
  ASSERT_GE(paused_menu.size(), 10u); // and the score lines of the dimmed game behind
  EXPECT_EQ(first_menu[2].colours, std::set<int>{3});
  EXPECT_EQ(first_menu[3].colours, std::set<int>{2});
  EXPECT_EQ(paused_menu[2].colours, std::set<int>{1});
  EXPECT_EQ(paused_menu[3].colours, std::set<int>{2});
  EXPECT_EQ(paused_menu[4].colours, std::set<int>{1});
  EXPECT_EQ(paused_menu[3].top, first_menu[2].top) << "the menu stays where it was";

  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "Ann");
  EXPECT_EQ(stored("morli.cfg", "sphere", "name1"), "Nobody");

  // The first game's recording is its entry's file; the second, left paused at "Quit", is the
  // last game. Both replay as they were played.
  catalog_init();
  // Named by the game's id, which the entry's key gives first.
  const std::string entry_file =
      "replays/sphere." + stored("morli.cfg", "sphere", "replay0").substr(0, 16) + ".replay";
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0").substr(16),
            " " + stored("morli.cfg", "sphere", "score0") + " " +
                stored("morli.cfg", "sphere", "playtime0") + " " +
                stored("morli.cfg", "sphere", "time0") + " Ann");
  const opened_recording ended = open_recording_file(entry_file.c_str());
  ASSERT_TRUE(ended.ok) << entry_file << ": " << ended.reason;
  EXPECT_TRUE(ended.outcome.finished);
  EXPECT_EQ(std::to_string(ended.outcome.score), stored("morli.cfg", "sphere", "score0"));
  EXPECT_TRUE(check_recording(ended.recording, *ended.surface, ended.outcome).same);
  const opened_recording left = open_recording_file(last_replay_path().c_str());
  ASSERT_TRUE(left.ok) << left.reason;
  EXPECT_FALSE(left.outcome.finished);
  EXPECT_GT(left.outcome.play_time, pause_after);
  EXPECT_TRUE(check_recording(left.recording, *left.surface, left.outcome).same);
}
}  // namespace

namespace {
// The title of the table on the screen.
std::string table_title() {
  auto* root = dynamic_cast<g_group*>(running_dialog());
  auto* first = root && root->children.next != &root->children
                    ? dynamic_cast<m_text*>(static_cast<g_gadget*>(root->children.next))
                    : nullptr;
  return first ? first->text : "";
}

TEST_F(main_menu_test, escape_with_nothing_paused_quits_and_random_shows_the_first_table) {
  std::string title;
  input.press(KEY_DOWN).press(KEY_LEFT);          // "Surface: " wraps back to "Random"
  input.press(KEY_DOWN).press(KEY_RIGHT);         // "Game type: " Hunt
  input.press(KEY_DOWN).press(KEY_ENTER, 13);     // "Highscores": nothing played yet
  input.then([&] { title = table_title(); }).press(KEY_ESC, 27);
  input.press(KEY_ESC, 27);                       // quits: no game is paused
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(title, "Sphere: Hunt");
  EXPECT_EQ(playfield_count, 0);
}

TEST_F(main_menu_test, a_paused_game_continues_on_a_mesh_rebuilt_for_new_options) {
  platform_seams().key_state = pausing_keys;
  settings->autorestart = false;
  input.press(KEY_ENTER, 13); // "New game"; the game pauses itself after a moment
  for (int i = 0; i < 5; i++) input.press(KEY_DOWN);
  input.press(KEY_ENTER, 13); // "Options", from "Continue game"
  for (int i = 0; i < 10; i++) input.press(KEY_DOWN);
  input.press(KEY_RIGHT).press(KEY_ESC, 27); // "Detail level:" Medium -> High, and leave
  for (int i = 0; i < 5; i++) input.press(KEY_UP); // back on "Options": up to "Continue game"
  input.press(KEY_ENTER, 13);
  input.press(KEY_ESC, 27);                  // Escape in the menu resumes the paused game too
  input.press(KEY_UP).press(KEY_ENTER, 13);  // "Quit"
  input.press(KEY_DOWN).press(KEY_ENTER, 13); // "Yes": abandon the paused game
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(settings->detaillevel, 3);
  ASSERT_EQ(pauses.mesh_points.size(), 3u) << "one game, run three times";
  EXPECT_FALSE(pauses.play_time_went_back) << "continuing never reset the game";
  EXPECT_GT(pauses.mesh_points[1], pauses.mesh_points[0]) << "rebuilt for the higher detail";
  EXPECT_EQ(pauses.mesh_points[2], pauses.mesh_points[1]) << "prepared only once more";
}
}  // namespace

namespace {
// Each game started from the menu is paused once, a moment in; what was started is noted.
// Noted while the game runs: the menu deletes the games and the surfaces when it ends.
struct started_game {
  bool blind, hunt; // the class of the game object
  int type;
  playfield* surface;
  std::string name; // of the surface
};
struct start_record {
  std::vector<started_game> games;
  bool armed = true;      // the running game has not been paused yet
  double paused_at = 0;   // play time of the last pause
} starts;

bool pause_each_new_game(int code) {
  game* g = current_game;
  if (!g || !g->running) return false;
  if (g->play_time < starts.paused_at) starts.armed = true; // a new game began
  if (code != KEY_ESC || !starts.armed || g->play_time < 0.1) return false;
  starts.armed = false;
  starts.paused_at = g->play_time;
  starts.games.push_back({dynamic_cast<blindgame*>(g) != nullptr, dynamic_cast<huntgame*>(g) != nullptr,
                          g->type, g->surface, g->surface ? g->surface->name : ""});
  return true;
}

TEST_F(main_menu_test, new_game_starts_the_chosen_game_type_on_the_chosen_surface) {
  starts = start_record();
  platform_seams().key_state = pause_each_new_game;
  settings->detaillevel = 0;
  input.press(KEY_DOWN);                              // "Surface: "
  for (int i = 0; i < 7; i++) input.press(KEY_RIGHT); // Sphere ... Spool, the eighth
  input.press(KEY_DOWN).press(KEY_RIGHT).press(KEY_RIGHT); // "Game type: " Blind
  input.press(KEY_UP).press(KEY_UP).press(KEY_ENTER, 13);  // "New game"
  input.press(KEY_DOWN);                              // from "Continue game" to "New game"
  input.press(KEY_DOWN).press(KEY_DOWN).press(KEY_LEFT); // "Game type: " Hunt
  input.press(KEY_UP).press(KEY_UP).press(KEY_ENTER, 13);
  input.press(KEY_UP).press(KEY_ENTER, 13);           // "Quit"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);         // "Yes": abandon the paused game
  main_menu();
  EXPECT_TRUE(input.finished());
  ASSERT_EQ(starts.games.size(), 2u);
  EXPECT_TRUE(starts.games[0].blind);
  EXPECT_EQ(starts.games[0].type, game_type_blind);
  EXPECT_TRUE(starts.games[1].hunt);
  EXPECT_EQ(starts.games[1].type, game_type_hunt);
  EXPECT_EQ(starts.games[0].surface, starts.games[1].surface) << "the surface choice stays";
  EXPECT_NE(starts.games[0].surface, nullptr);
  EXPECT_EQ(starts.games[0].name, "Spool");
}

TEST_F(main_menu_test, highscores_with_random_shows_the_surface_last_played) {
  starts = start_record();
  platform_seams().key_state = pause_each_new_game;
  settings->detaillevel = 0;
  std::string title;
  input.press(KEY_DOWN);                              // "Surface: "
  for (int i = 0; i < 7; i++) input.press(KEY_RIGHT); // Spool
  input.press(KEY_UP).press(KEY_ENTER, 13);           // "New game"; it pauses itself
  input.press(KEY_DOWN).press(KEY_DOWN);              // from "Continue game" to "Surface: "
  for (int i = 0; i < 8; i++) input.press(KEY_LEFT);  // back past Sphere to "Random"
  input.press(KEY_DOWN).press(KEY_DOWN).press(KEY_ENTER, 13); // "Highscores"
  input.then([&] { title = table_title(); }).press(KEY_ESC, 27);
  input.press(KEY_DOWN).press(KEY_DOWN).press(KEY_ENTER, 13); // back on "Highscores": "Quit"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);         // "Yes": abandon the paused game
  main_menu();
  EXPECT_TRUE(input.finished());
  ASSERT_EQ(starts.games.size(), 1u);
  EXPECT_EQ(starts.games[0].name, "Spool");
  EXPECT_EQ(title, "Spool: Traditional");
}

TEST_F(main_menu_test, random_picks_each_new_game_among_all_surfaces_with_rand) {
  starts = start_record();
  platform_seams().key_state = pause_each_new_game;
  settings->detaillevel = 0;
  constexpr int games = 6;
  constexpr unsigned seed = 11;
  input.press(KEY_DOWN).press(KEY_LEFT);                 // "Surface: " Random
  input.press(KEY_DOWN).press(KEY_RIGHT);                // Hunt: its prey draws no rand()
  input.press(KEY_UP).press(KEY_UP).press(KEY_ENTER, 13); // "New game"
  for (int i = 1; i < games; i++) input.press(KEY_DOWN).press(KEY_ENTER, 13); // again
  input.press(KEY_UP).press(KEY_ENTER, 13);              // "Quit"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);            // "Yes": abandon the paused game
  std::srand(seed);
  main_menu();
  EXPECT_TRUE(input.finished());
  ASSERT_EQ(starts.games.size(), size_t(games));
  // Entry rand() mod 24 of the catalog, in catalog order, for each new game.
  static const char* const catalog_names[] = {
      "Sphere", "Torus", "Thick Torus", "Thin Torus", "Top", "Paralemon", "Peanut", "Spool",
      "Barrel", "Bread", "Bowl", "UFO", "Spiral", "Soft Cube", "Metacage", "Spike Ball",
      "Fortress", "Chair", "Sphericon", "Tritorus", "Trefoil knot", "M\xF6" "bius strip",
      "M\xF6" "bius twist", "Klein bottle"};
  std::srand(seed);
  std::set<std::string> different;
  for (int i = 0; i < games; i++) {
    EXPECT_EQ(starts.games[i].name, catalog_names[std::rand() % 24]) << "game " << i;
    EXPECT_TRUE(starts.games[i].hunt);
    different.insert(starts.games[i].name);
  }
  EXPECT_GT(different.size(), 2u);
}
}  // namespace

namespace {
// What the menu running now shows: its lines by their texts.
g_group* shown_menu() { return dynamic_cast<g_group*>(running_dialog()); }

template <class Item>
Item* line_with(const char* text) {
  g_group* menu = shown_menu();
  if (!menu) return nullptr;
  node_iterator<g_gadget> it(&menu->children);
  while (g_gadget* c = it.next()) {
    auto* item = dynamic_cast<Item*>(c);
    if (!item) continue;
    const char* shown = nullptr;
    if constexpr (std::is_base_of_v<m_text, Item>) shown = item->text;
    else shown = item->caption;
    if (std::strncmp(shown, text, std::strlen(text)) == 0) return item;
  }
  return nullptr;
}

std::string focused_line() {
  g_group* menu = shown_menu();
  if (!menu || !menu->focus) return "";
  if (auto* t = dynamic_cast<m_text*>(menu->focus)) return t->text;
  if (auto* d = dynamic_cast<m_dual*>(menu->focus)) return d->caption;
  return "?";
}

std::string paused_line() {
  auto* line = line_with<m_label>("Paused: ");
  return line ? line->text : "";
}

// Pauses the first game a moment in (by Escape, or by a close request when asked to).
struct leave_record {
  bool by_close_request = false;
  bool paused = false;
  bool surface_named = false; // the game started on "Random" named its surface at the top
} leaving;

bool pause_once(int code) {
  game* g = current_game;
  if (!g || !g->running || leaving.paused || g->play_time < 0.2) return false;
  // The frame just shown: "Surface: <name>" in the text colour at the top, above the game.
  BITMAP* shown = display_bitmap();
  int named = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < shown->w; ++x) named += getpixel(shown, x, y) == 1;
  leaving.surface_named = named > 20;
  if (leaving.by_close_request) {
    leaving.paused = true;
    note_close_request();
    return false;
  }
  if (code != KEY_ESC) return false;
  leaving.paused = true;
  return true;
}

class leaving_test : public main_menu_test {
 protected:
  void SetUp() override {
    main_menu_test::SetUp();
    leaving = leave_record();
    platform_seams().key_state = pause_once;
    settings->autorestart = false;
    settings->detaillevel = 0;
  }
  void TearDown() override {
    forget_close_request();
    main_menu_test::TearDown();
  }
};

TEST_F(leaving_test, quit_with_a_game_paused_asks_first_and_no_keeps_it) {
  std::string question, focus_after_no, line_after_no;
  input.press(KEY_ENTER, 13);                 // "New game"; paused a moment in
  input.press(KEY_UP).press(KEY_ENTER, 13);   // "Quit"
  input.then([&] {
    auto* ask = line_with<m_label>("Abandon");
    question = ask ? ask->text : "";
  });
  input.press(KEY_ENTER, 13);                 // "No", where the question starts
  input.then([&] { focus_after_no = focused_line(), line_after_no = paused_line(); });
  input.press(KEY_ENTER, 13).press(KEY_ESC, 27); // "Quit" again; Escape answers "No" too
  input.press(KEY_ENTER, 13).press(KEY_DOWN).press(KEY_ENTER, 13); // "Quit", "Yes"
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(question, "Abandon the game in progress?");
  EXPECT_EQ(focus_after_no, "Quit") << "the cursor stays on the line the player left";
  EXPECT_EQ(line_after_no, "Paused: Sphere, Traditional, 0 points");
}

TEST_F(leaving_test, a_close_request_in_play_pauses_the_game_and_asks) {
  leaving.by_close_request = true;
  std::string question, line_after_no;
  input.press(KEY_ENTER, 13); // "New game"; a close request comes a moment in
  input.then([&] { question = line_with<m_label>("Abandon") ? "asked" : ""; });
  input.press(KEY_ENTER, 13); // "No"
  input.then([&] {
    line_after_no = paused_line();
    note_close_request(); // and again, from the main menu
  });
  input.then([] {}); // a step without a key: the request closes the menu in it
  input.press(KEY_DOWN).press(KEY_ENTER, 13); // "Yes"
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_TRUE(leaving.paused);
  EXPECT_EQ(question, "asked");
  EXPECT_EQ(line_after_no, "Paused: Sphere, Traditional, 0 points");
}

TEST_F(leaving_test, a_close_request_leaves_every_screen_at_once_with_nothing_in_progress) {
  // From the options, which are applied and saved on the way out; no question is asked.
  for (int i = 0; i < 4; i++) input.press(KEY_DOWN);
  input.press(KEY_ENTER, 13);                  // "Options"
  for (int i = 0; i < 10; i++) input.press(KEY_DOWN);
  input.press(KEY_RIGHT);                      // "Detail level:" Very low -> Low
  input.then([] { note_close_request(); });
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(settings->detaillevel, 1);
  EXPECT_EQ(stored("morli.cfg", "game", "detaillevel"), "1");
}

TEST_F(leaving_test, the_menu_keeps_its_choices_and_the_line_the_player_left) {
  settings->surface = 22; // "Möbius twist"
  settings->gametype = 2; // "Blind"
  std::string surface_shown, type_shown, after_options, after_scores;
  input.then([&] {
    auto* surface = line_with<m_multi>("Surface: ");
    auto* type = line_with<m_multi>("Game type: ");
    surface_shown = surface ? surface->choices[surface->index] : "";
    type_shown = type ? type->choices[type->index] : "";
  });
  input.press(KEY_DOWN).press(KEY_RIGHT);       // "Surface: " Klein bottle
  input.press(KEY_DOWN).press(KEY_LEFT);        // "Game type: " Hunt
  input.press(KEY_DOWN).press(KEY_DOWN).press(KEY_ENTER, 13); // "Options"
  input.press(KEY_ESC, 27);
  input.then([&] { after_options = focused_line(); });
  input.press(KEY_UP).press(KEY_ENTER, 13);     // "Highscores"
  input.press(KEY_ESC, 27);
  input.then([&] { after_scores = focused_line(); });
  input.press(KEY_ESC, 27);                     // quits
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(surface_shown, "M\xF6" "bius twist");
  EXPECT_EQ(type_shown, "Blind");
  EXPECT_EQ(after_options, "Options");
  EXPECT_EQ(after_scores, "Highscores");
  EXPECT_EQ(settings->surface, 23);
  EXPECT_STREQ(settings->surfacekey, "klein 23") << "and by its key";
  EXPECT_EQ(settings->gametype, 1);
}

int catalog_index_of(const char* key) {
  for (int i = 0; i < playfield_count; i++)
    if (std::strcmp(playfields[i]->key, key) == 0) return i;
  return -1;
}

// As if a version whose catalog had the Klein bottle sixth saved it; then as if 1.1.0 chose
// Random after this version had saved the Klein bottle.
TEST_F(leaving_test, the_surface_is_chosen_by_its_key_unless_1_1_0_chose_since) {
  const std::string klein = std::to_string(catalog_index_of("klein"));
  const std::string random = std::to_string(playfield_count);
  struct saved {
    int surface;
    std::string surfacekey;
    const char* shown;
    int surface_after;
    std::string surfacekey_after;
  };
  const saved cases[] = {
      {5, "klein 5", "Klein bottle", std::stoi(klein), "klein " + klein},
      {playfield_count, "klein " + klein, "Random", playfield_count, "random " + random}};
  for (const saved& c : cases) {
    catalog_init(); // the menu destroys the surfaces at its end
    settings->surface = c.surface;
    std::snprintf(settings->surfacekey, sizeof settings->surfacekey, "%s", c.surfacekey.c_str());
    std::string shown;
    input.then([&] {
      auto* surface = line_with<m_multi>("Surface: ");
      shown = surface ? surface->choices[surface->index] : "";
    });
    input.press(KEY_ESC, 27);
    main_menu();
    EXPECT_TRUE(input.finished());
    EXPECT_EQ(shown, c.shown) << c.surfacekey;
    EXPECT_EQ(settings->surface, c.surface_after) << "as 1.1.0 reads it";
    EXPECT_EQ(settings->surfacekey, c.surfacekey_after);
  }
}

TEST_F(leaving_test, choices_out_of_the_menus_range_open_on_the_first) {
  settings->surface = 25; // one past "Random"
  settings->gametype = 3;
  int surface = -1, type = -1;
  input.then([&] {
    surface = line_with<m_multi>("Surface: ")->index;
    type = line_with<m_multi>("Game type: ")->index;
  });
  input.press(KEY_ESC, 27);
  main_menu();
  EXPECT_EQ(surface, 0);
  EXPECT_EQ(type, 0);
}

TEST_F(leaving_test, the_paused_line_names_the_paused_game_not_the_menus_next_one) {
  std::string paused, after_change, at_start;
  input.then([&] { at_start = paused_line(); });
  input.press(KEY_DOWN).press(KEY_LEFT);       // "Surface: " Random
  input.press(KEY_DOWN).press(KEY_RIGHT);      // "Game type: " Hunt
  input.press(KEY_UP).press(KEY_UP).press(KEY_ENTER, 13); // "New game"; paused a moment in
  input.then([&] { paused = paused_line(); });
  input.press(KEY_DOWN).press(KEY_DOWN).press(KEY_RIGHT); // "Surface: " Sphere
  input.press(KEY_DOWN).press(KEY_RIGHT);                 // "Game type: " Blind
  input.then([&] { after_change = paused_line(); });
  input.press(KEY_DOWN).press(KEY_DOWN).press(KEY_DOWN).press(KEY_ENTER, 13); // "Quit"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);  // "Yes"
  main_menu();
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(at_start, "");
  EXPECT_TRUE(leaving.surface_named) << "a game on \"Random\" names its surface at first";
  ASSERT_EQ(paused.rfind("Paused: ", 0), 0u) << paused;
  EXPECT_NE(paused.find(", Hunt, 0 points"), std::string::npos) << paused;
  EXPECT_EQ(paused.find("Random"), std::string::npos) << "the surface chosen, by its name";
  EXPECT_EQ(after_change, paused);
}
}  // namespace
