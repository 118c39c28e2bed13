// The high-score screens with scripted keys: rows and highlight as drawn, clearing with its
// confirmation, the info line, and merging a chosen file into every surface.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "gui/menu_style.h"
#include "scores/highscore_table.h"
#include "scores/score_screens.h"
#include "settings/fake_catalog.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"
#include "common/temp_dir.h"

namespace {
// Bands of a table screen: the title, then a row and its info line for each place, then the
// two commands.
constexpr int title_band = 0;
constexpr int first_row_band = 1;
constexpr int table_screen_bands = 1 + 2 * highscore_places + 2;
constexpr int label_colour = 1;
constexpr int highlight_colour = 2;

// The notices after merges, in order, instead of the notice on the screen.
std::vector<std::string> notices;
void note_notice(const char* text) { notices.push_back(text); }

class score_screens_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    set_program_styles(font, font);
    load_scores(sphere); // no file yet: ten empty places in each table
    notices.clear();
    set_merge_notice_shower(note_notice);
  }
  void TearDown() override {
    set_merge_notice_shower(nullptr);
    set_score_file_chooser(nullptr);
    in_temp_dir::TearDown();
  }
  void fill(int type, const char* name, int first_score) {
    for (int p = 0; p < highscore_places; p++) {
      highscore_entry& e = sphere.scores[type][p];
      std::snprintf(e.name, sizeof e.name, "%s%d", name, p);
      e.score = first_score - p;
      e.playtime = p;
      e.time = 1000 + p;
    }
  }
  void snapshot() {
    bands = text_bands(display.bmp);
  }

  test_display display;
  counting_surface sphere{"Sphere", "sphere"};
  counting_surface torus{"Torus", "torus"};
  fake_catalog catalog{&sphere, &torus};
  scripted_input input;
  std::vector<text_band> bands;
};

TEST(format_score_info, local_date_then_play_time) {
  const char* old_tz = std::getenv("TZ");
  std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  char out[1100];
  format_score_info(out, sizeof out, 0, 0);
  EXPECT_STREQ(out, "Thu Jan  1 00:00:00 70 (Play time: 0 s)");
  format_score_info(out, sizeof out, 1131199392, 95);
  EXPECT_STREQ(out, "Sat Nov  5 14:03:12 05 (Play time: 95 s)");
  format_score_info(out, sizeof out, -1, -7);
  EXPECT_STREQ(out, "Wed Dec 31 23:59:59 69 (Play time: -7 s)");
  char tiny[8];
  format_score_info(tiny, sizeof tiny, 0, 0);
  EXPECT_STREQ(tiny, "Thu Jan");
  if (old_tz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST_F(score_screens_test, ten_rows_in_the_label_style_and_one_highlighted) {
  fill(1, "P", 90);
  input.then([&] { snapshot(); }).press(KEY_ESC, 27);
  show_scores(sphere, 1, -1);
  ASSERT_EQ(bands.size(), static_cast<size_t>(table_screen_bands));
  EXPECT_EQ(bands[title_band].colours, std::set<int>{highlight_colour});
  for (int p = 0; p < highscore_places; p++)
    EXPECT_EQ(bands[first_row_band + 2 * p].colours, std::set<int>{label_colour}) << p;

  input.then([&] { snapshot(); }).press(KEY_ESC, 27);
  show_scores(sphere, 1, 3);
  ASSERT_EQ(bands.size(), static_cast<size_t>(table_screen_bands));
  for (int p = 0; p < highscore_places; p++)
    EXPECT_EQ(bands[first_row_band + 2 * p].colours,
              std::set<int>{p == 3 ? highlight_colour : label_colour})
        << p;
  EXPECT_TRUE(input.finished());
  EXPECT_FALSE(file_exists("morli.cfg")) << "looking changes nothing";
}

TEST_F(score_screens_test, clear_then_yes_empties_one_table_saves_and_shows_it_again) {
  fill(0, "T", 50);
  fill(1, "H", 60);
  fill(2, "B", 70);
  bool second_screen = false;
  input.press(KEY_DOWN).press(KEY_ENTER, 13);     // "Clear highscores"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);     // "Yes"
  input.then([&] { second_screen = true; snapshot(); }).press(KEY_ENTER, 13); // "Ok"
  show_scores(sphere, 1, 4);
  EXPECT_TRUE(input.finished());
  EXPECT_TRUE(second_screen);
  ASSERT_EQ(bands.size(), static_cast<size_t>(table_screen_bands));
  EXPECT_EQ(bands[first_row_band + 8].colours, std::set<int>{label_colour})
      << "the new screen highlights nothing";
  for (const highscore_entry& e : sphere.scores[1]) {
    EXPECT_STREQ(e.name, "Nobody");
    EXPECT_EQ(e.score + e.playtime + e.time, 0);
  }
  EXPECT_STREQ(sphere.scores[0][0].name, "T0");
  EXPECT_STREQ(sphere.scores[2][9].name, "B9");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "name0"), "Nobody");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "score0"), "0");
  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "T0");
  EXPECT_EQ(stored("morli.cfg", "sphere2", "score9"), "61");
}

TEST_F(score_screens_test, clear_then_no_or_escape_keeps_the_table) {
  fill(0, "T", 50);
  input.press(KEY_DOWN).press(KEY_ENTER, 13).press(KEY_ENTER, 13); // "No" has the focus
  show_scores(sphere, 0, -1);
  input.press(KEY_DOWN).press(KEY_ENTER, 13).press(KEY_ESC, 27);
  show_scores(sphere, 0, -1);
  EXPECT_TRUE(input.finished());
  EXPECT_STREQ(sphere.scores[0][0].name, "T0");
  EXPECT_FALSE(file_exists("morli.cfg"));
}

TEST_F(score_screens_test, an_overlong_name_is_shown_without_harm) {
  std::memset(sphere.scores[0][0].name, 'W', sizeof sphere.scores[0][0].name - 1);
  sphere.scores[0][0].name[sizeof sphere.scores[0][0].name - 1] = '\0';
  sphere.scores[0][0].score = 5;
  input.then([&] { snapshot(); }).press(KEY_ESC, 27);
  show_scores(sphere, 0, 0);
  EXPECT_TRUE(input.finished());
  // The name is shown cut to what the name entry allows, so every line stays on the screen:
  // all rows show, and the table is as narrow as with a 43-character name.
  ASSERT_EQ(bands.size(), static_cast<size_t>(table_screen_bands));
  const int wide_left = bands[first_row_band].left;
  EXPECT_EQ(std::strlen(sphere.scores[0][0].name), sizeof sphere.scores[0][0].name - 1)
      << "the table keeps the whole name";

  std::memset(sphere.scores[0][0].name, 'W', 43);
  sphere.scores[0][0].name[43] = '\0';
  clear_to_color(display.bmp, 0);
  input.then([&] { snapshot(); }).press(KEY_ESC, 27);
  show_scores(sphere, 0, 0);
  ASSERT_EQ(bands.size(), static_cast<size_t>(table_screen_bands));
  EXPECT_EQ(bands[first_row_band].left, wide_left);
  EXPECT_GT(wide_left, 0);
}

const char* chosen_file = nullptr;
int chooser_calls = 0;
bool pick(char* path, int size) {
  chooser_calls++;
  EXPECT_EQ(size, 1024);
  EXPECT_STREQ(path, "");
  rectfill(screen, 100, 100, 300, 200, 7); // the selector draws over the screen
  if (!chosen_file) return false;
  std::snprintf(path, size, "%s", chosen_file);
  return true;
}

TEST_F(score_screens_test, merge_reads_the_chosen_file_into_every_surface_and_restores_the_screen) {
  write_file("other.cfg",
             "[sphere]\nname0 = Ann\nscore0 = 30\n[torus2]\nname0 = Bob\nscore0 = 20\n");
  textout_ex(display.bmp, font, "before", 10, 10, 1, -1);
  BITMAP* before = create_bitmap(640, 480);
  blit(display.bmp, before, 0, 0, 0, 0, 640, 480);
  load_scores(torus);
  chosen_file = "other.cfg";
  chooser_calls = 0;
  set_score_file_chooser(pick);
  merge_score_file();
  EXPECT_EQ(chooser_calls, 1);
  EXPECT_STREQ(sphere.scores[0][0].name, "Ann");
  EXPECT_STREQ(torus.scores[2][0].name, "Bob");
  EXPECT_EQ(stored("morli.cfg", "torus2", "score0"), "20");
  int differing = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) differing += getpixel(before, x, y) != getpixel(screen, x, y);
  EXPECT_EQ(differing, 0);

  chosen_file = nullptr; // cancelled
  merge_score_file();
  set_score_file_chooser(nullptr);
  EXPECT_EQ(chooser_calls, 2);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) differing += getpixel(before, x, y) != getpixel(screen, x, y);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(before);
  EXPECT_EQ(notices, std::vector<std::string>{"Merged 2 scores from other.cfg"})
      << "one notice for the merge, none when cancelled";
}

TEST_F(score_screens_test, the_notice_after_a_merge_says_what_it_added) {
  write_file("other.cfg", "[sphere]\nname0 = Ann\nscore0 = 30\nname1 = J\xC3\xB6rg\nscore1 = 20\n"
                          "[torus1]\nname0 = Bob\nscore0 = 9\n");
  write_file("one.cfg", "[sphere2]\nname0 = Cy\nscore0 = 5\n");
  write_file("empty.cfg", "[game]\ndetaillevel = 3\n[sphere]\nname0 = Nobody\nscore0 = 0\n");
  std::filesystem::create_directory("sub");
  write_file("sub/low.cfg", "[sphere2]\nname0 = Low\nscore0 = 1\n");
  load_scores(torus);
  save_scores(sphere); // "morli.cfg" as the game leaves it: empty places only
  set_score_file_chooser(pick);
  chooser_calls = 0;
  const char* files[] = {"other.cfg", "other.cfg", "empty.cfg", "one.cfg", "morli.cfg",
                         "sub/low.cfg"};
  for (const char* f : files) {
    chosen_file = f;
    merge_score_file();
  }
  // Cy's 5 fills a place; Low's 1 finds the table of Cy and nine empty places, and joins it too.
  const std::vector<std::string> expected = {
      "Merged 3 scores from other.cfg", "No new scores in other.cfg",
      "empty.cfg holds no high scores", "Merged 1 score from one.cfg",
      "No new scores in morli.cfg", "Merged 1 score from low.cfg"};
  EXPECT_EQ(notices, expected);
  EXPECT_STREQ(sphere.scores[0][1].name, "J\xF6rg") << "kept as the game's 8-bit text";
}

TEST(merge_notice, the_three_texts) {
  struct row {
    const char* path;
    int found, added;
    const char* text;
  };
  const row rows[] = {
      {"other.cfg", 7, 7, "Merged 7 scores from other.cfg"},
      {"/home/ann/old scores.cfg", 12, 1, "Merged 1 score from old scores.cfg"},
      {"other.cfg", 10, 0, "No new scores in other.cfg"},
      {"dir/other.cfg", 0, 0, "other.cfg holds no high scores"},
  };
  for (const row& r : rows) {
    merge_count c;
    c.found = r.found;
    c.added = r.added;
    char out[256];
    format_merge_notice(out, sizeof out, r.path, c);
    EXPECT_STREQ(out, r.text);
  }
}
// A chosen file that cannot be read is named with the reason, and nothing is merged.
TEST_F(score_screens_test, a_file_that_cannot_be_read_says_why) {
  struct problem_case {
    const char* chosen;
    const char* notice;
  };
  std::filesystem::create_directory("folder.cfg");
  const problem_case cases[] = {
      {"other.cfg", "other.cfg: not found"},
      {"gone/other.cfg", "other.cfg: not found"},
      {"folder.cfg", "folder.cfg: not a file"},
  };
  set_score_file_chooser(pick);
  for (const problem_case& c : cases) {
    notices.clear();
    chosen_file = c.chosen;
    merge_score_file();
    EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.chosen;
  }
  set_score_file_chooser(nullptr);
  EXPECT_FALSE(file_exists("other.cfg")) << "nothing was made where the file was missing";
  EXPECT_STREQ(sphere.scores[0][0].name, "Nobody");
}

TEST(file_problem_test, each_reason_in_the_players_words) {
  struct reason_case {
    int error;
    const char* notice;
  };
  const reason_case cases[] = {{ENOENT, "x.cfg: not found"},       {ENOTDIR, "x.cfg: not found"},
                               {EACCES, "x.cfg: permission denied"}, {EPERM, "x.cfg: permission denied"},
                               {EISDIR, "x.cfg: not a file"},       {EIO, "x.cfg: cannot be read"}};
  for (const reason_case& c : cases) {
    char text[64];
    format_file_problem(text, sizeof text, "/some/where/x.cfg", c.error);
    EXPECT_STREQ(text, c.notice) << c.error;
  }
}
}  // namespace
