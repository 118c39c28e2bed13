// The high-score screens with scripted keys: the title, rows and highlight as drawn, their edges,
// browsing the tables, clearing with its question, and merging a chosen file into every surface.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "scores/score_rows.h"
#include "scores/score_screens.h"
#include "settings/fake_catalog.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"
#include "common/temp_dir.h"
#include "scores/test_seams.h"

namespace {
// The tests expect the title in this palette colour: the top text band must hold it and no other.
constexpr int highlight_colour = 2;

// The notices after merges, in order, instead of the notice on the screen.
std::vector<std::string> notices;
// Fits the show_merge_notice hook. It returns at once, so a merge in a test opens no notice that a
// scripted key would have to close.
void note_notice(const char* text) { notices.push_back(text); }

// What the table screen on the display shows, read from its gadgets: the title, and for each
// row the entry it shows and whether it is highlighted.
struct table_view {
  std::string title;
  // Addresses of the places themselves, so a test can still compare them with a surface's tables
  // after the screen has closed.
  std::vector<const highscore_entry*> entries;
  std::vector<int> highlighted;
  // Gadgets of the dialog that was running when the view was taken. The tests use them only within
  // the step that took it.
  std::vector<m_score_row*> rows;
};

// Meant to be called from a scripted step, while the screen is up. With no dialog running, or one
// that is not a group, the view comes back empty and the caller's checks fail instead of the test
// crashing.
table_view look_at_table() {
  table_view v;
  auto* root = dynamic_cast<g_group*>(running_dialog());
  if (!root) return v;
  // The children form a ring whose head is a bare node in the group, not a gadget. The walk must
  // stop on reaching the head again, before the cast below.
  for (node* n = root->children.next; n != &root->children; n = n->next) {
    auto* g = static_cast<g_gadget*>(n);
    if (auto* row = dynamic_cast<m_score_row*>(g)) {
      // The place is taken before the entry is pushed: for the fourth row the vector holds three
      // entries, which gives 3.
      if (row->highlighted()) v.highlighted.push_back(static_cast<int>(v.entries.size()));
      v.entries.push_back(row->entry());
      v.rows.push_back(row);
    } else if (auto* t = dynamic_cast<m_text*>(g); t && v.title.empty()) {
      // The first text found that is not empty is the title. Later texts, such as the lines under
      // the rows, are passed over because the title is set by then.
      v.title = t->text;
    }
  }
  return v;
}

// The first text of the dialog on the display (the question asks its question there).
std::string first_text() {
  auto* root = dynamic_cast<g_group*>(running_dialog());
  // In an empty group the ring's head points to itself, and casting that head to a gadget would be
  // wrong.
  if (!root || root->children.next == &root->children) return "";
  auto* t = dynamic_cast<m_text*>(static_cast<g_gadget*>(root->children.next));
  return t ? t->text : "";
}

// The lit columns of a pixel band of the display: left and right ends, -1 when empty.
struct span {
  int left = -1, right = -1;
};
// Colour 0 counts as unlit. Each line is searched over the bitmap's whole width, so a stray pixel
// left or right of a row widens the span too. The bottom line is not included, and the ends are
// columns that are themselves lit.
span lit(BITMAP* bmp, int top, int bottom) {
  span s;
  for (int y = top; y < bottom; y++)
    for (int x = 0; x < bmp->w; x++) {
      if (getpixel(bmp, x, y) == 0) continue;
      if (s.left < 0 || x < s.left) s.left = x;
      if (x > s.right) s.right = x;
    }
  return s;
}

class score_screens_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    set_program_styles(font, font);
    book.load(); // no file yet: ten empty places in each table
    notices.clear();
    scores_seams().show_merge_notice = note_notice;
  }
  void TearDown() override {
    scores_seams().show_merge_notice = nullptr;
    scores_seams().choose_file = nullptr;
    in_temp_dir::TearDown();
  }
  void fill(counting_surface& s, int type, const char* name, int first_score) {
    for (int p = 0; p < highscore_places; p++) {
      highscore_entry& e = tables(s)[type][p];
      std::snprintf(e.name, sizeof e.name, "%s%d", name, p);
      e.score = first_score - p;
      e.playtime = p;
      e.time = 1000 + p;
    }
  }

  test_display display;
  counting_surface sphere{"Sphere", "sphere"};
  counting_surface torus{"Torus", "torus"};
  fake_catalog catalog{&sphere, &torus};
  score_book book{catalog_keys()};
  scripted_input input;
  score_tables& tables(const playfield& s) { return *book.change(s.key); }
};

TEST_F(score_screens_test, the_title_names_surface_and_type_and_one_row_is_highlighted) {
  fill(sphere, 1, "P", 90);
  table_view plain, marked;
  std::vector<text_band> bands;
  input.then([&] { plain = look_at_table(); bands = text_bands(display.bmp); }).press(KEY_ESC, 27);
  show_scores(book, sphere, 1, -1);
  input.then([&] { marked = look_at_table(); }).press(KEY_ESC, 27);
  show_scores(book, sphere, 1, 3);
  EXPECT_TRUE(input.finished());

  EXPECT_EQ(plain.title, "Sphere: Hunt");
  ASSERT_EQ(plain.entries.size(), 10u);
  for (int p = 0; p < highscore_places; p++) EXPECT_EQ(plain.entries[p], &tables(sphere)[1][p]);
  EXPECT_TRUE(plain.highlighted.empty());
  EXPECT_EQ(marked.highlighted, std::vector<int>{3});
  ASSERT_FALSE(bands.empty());
  EXPECT_EQ(bands[0].colours, std::set<int>{highlight_colour}) << "the title";
  EXPECT_FALSE(file_exists("morli.cfg")) << "looking changes nothing";
}

TEST_F(score_screens_test, names_scores_and_dates_share_one_left_and_one_right_edge) {
  // Names that begin alike, scores that end alike: their ends are the row's edges.
  fill(sphere, 0, "W", 90);
  for (int p = 0; p < highscore_places; p++) tables(sphere)[0][p].score = 90 - 10 * p;
  std::snprintf(tables(sphere)[0][2].name, 1024, "%s", std::string(43, 'W').c_str());
  std::memset(tables(sphere)[0][4].name, 'W', 1023); // from a hand-made file
  tables(sphere)[0][4].name[1023] = '\0';
  tables(sphere)[0][9] = highscore_entry(); // an empty place
  std::vector<span> name_lines, date_lines;
  span dash, table;
  input.then([&] {
    const table_view v = look_at_table();
    g_gadget* root = running_dialog();
    const int th = text_height(font);
    for (m_score_row* row : v.rows) {
      const int top = root->y + row->y;
      if (row->entry() == &tables(sphere)[0][9]) {
        dash = lit(display.bmp, top, top + row->h);
        continue;
      }
      name_lines.push_back(lit(display.bmp, top, top + th));
      date_lines.push_back(lit(display.bmp, top + th, top + row->h));
      table.left = root->x + row->x;
      table.right = root->x + row->x + row->w - 1;
    }
  }).press(KEY_ESC, 27);
  show_scores(book, sphere, 0, -1);
  EXPECT_TRUE(input.finished());
  ASSERT_EQ(name_lines.size(), 9u);
  for (std::size_t i = 0; i < name_lines.size(); i++) {
    EXPECT_EQ(name_lines[i].left, name_lines[0].left) << i;
    EXPECT_EQ(name_lines[i].right, name_lines[0].right) << i << ": the score moved";
    EXPECT_EQ(date_lines[i].left, date_lines[0].left) << i;
    EXPECT_EQ(date_lines[i].right, date_lines[0].right) << i;
  }
  EXPECT_LE(table.left, name_lines[0].left);
  EXPECT_LE(name_lines[0].right, table.right);
  EXPECT_LE(date_lines[0].right, table.right);
  EXPECT_GE(table.left, 0);
  EXPECT_LT(table.right, 640) << "even a 1023-character name stays on the screen";
  // The empty place: a short dash in the first character's cell, and nothing else.
  EXPECT_GE(dash.left, table.left);
  EXPECT_LT(dash.right, table.left + 8);
}

TEST_F(score_screens_test, left_right_and_page_keys_reach_every_table_and_wrap) {
  fill(sphere, 0, "A", 90);
  fill(torus, 2, "B", 50);
  std::vector<std::string> titles;
  std::vector<const highscore_entry*> first_rows;
  auto look = [&] {
    const table_view v = look_at_table();
    titles.push_back(v.title);
    first_rows.push_back(v.entries.empty() ? nullptr : v.entries[0]);
  };
  input.then(look);
  input.press(KEY_RIGHT).then(look).press(KEY_RIGHT).then(look).press(KEY_RIGHT).then(look);
  input.press(KEY_LEFT).then(look);                        // wraps back to Blind
  input.press(KEY_PGDN).then(look).press(KEY_PGDN).then(look); // Torus, then Sphere again
  input.press(KEY_PGUP).then(look);                        // wraps back to Torus
  input.press(KEY_LEFT).then(look).press(KEY_LEFT).then(look);
  input.press(KEY_ESC, 27);
  show_scores(book, sphere, 0, -1);
  EXPECT_TRUE(input.finished());
  const std::vector<std::string> expected = {
      "Sphere: Traditional", "Sphere: Hunt",  "Sphere: Blind",      "Sphere: Traditional",
      "Sphere: Blind",       "Torus: Blind",  "Sphere: Blind",      "Torus: Blind",
      "Torus: Hunt",         "Torus: Traditional"};
  EXPECT_EQ(titles, expected);
  ASSERT_EQ(first_rows.size(), expected.size());
  EXPECT_EQ(first_rows[0], &tables(sphere)[0][0]);
  EXPECT_EQ(first_rows[1], &tables(sphere)[1][0]);
  EXPECT_EQ(first_rows[5], &tables(torus)[2][0]);
  EXPECT_EQ(first_rows[9], &tables(torus)[0][0]);
}

TEST_F(score_screens_test, the_highlight_stays_with_its_own_table) {
  fill(sphere, 1, "P", 90);
  std::vector<std::vector<int>> marked;
  auto look = [&] { marked.push_back(look_at_table().highlighted); };
  input.then(look).press(KEY_RIGHT).then(look).press(KEY_LEFT).then(look);
  input.press(KEY_PGDN).then(look).press(KEY_PGUP).then(look).press(KEY_ESC, 27);
  show_scores(book, sphere, 1, 2);
  EXPECT_TRUE(input.finished());
  const std::vector<std::vector<int>> expected = {{2}, {}, {2}, {}, {2}};
  EXPECT_EQ(marked, expected);
}

TEST_F(score_screens_test, clear_asks_about_the_table_shown_and_yes_empties_only_that_one) {
  fill(sphere, 0, "T", 50);
  fill(sphere, 1, "H", 60);
  fill(sphere, 2, "B", 70);
  std::string question, focused;
  table_view after;
  input.press(KEY_RIGHT);                          // "Sphere: Hunt"
  input.press(KEY_DOWN).press(KEY_ENTER, 13);      // "Clear highscores"
  input.then([&] {
    question = first_text();
    auto* root = dynamic_cast<g_group*>(running_dialog());
    auto* f = root ? dynamic_cast<m_text*>(root->focus) : nullptr;
    focused = f ? f->text : "";
  });
  input.press(KEY_DOWN).press(KEY_ENTER, 13);      // "Yes"
  input.then([&] { after = look_at_table(); }).press(KEY_ESC, 27);
  show_scores(book, sphere, 0, 4);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(question, "Clear Sphere: Hunt?");
  EXPECT_EQ(focused, "No") << "No by default";
  EXPECT_EQ(after.title, "Sphere: Hunt") << "the emptied table shows again";
  EXPECT_TRUE(after.highlighted.empty());
  for (const highscore_entry& e : tables(sphere)[1]) EXPECT_TRUE(place_is_empty(e));
  EXPECT_STREQ(tables(sphere)[0][0].name, "T0");
  EXPECT_STREQ(tables(sphere)[2][9].name, "B9");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "name0"), "Nobody");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "score0"), "0");
  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "T0");
  EXPECT_EQ(stored("morli.cfg", "sphere2", "score9"), "61");
}

TEST_F(score_screens_test, clear_then_no_or_escape_goes_back_to_the_table_unchanged) {
  fill(sphere, 0, "T", 50);
  std::vector<std::string> titles;
  input.press(KEY_DOWN).press(KEY_ENTER, 13).press(KEY_ENTER, 13); // "No" has the focus
  input.then([&] { titles.push_back(look_at_table().title); });
  input.press(KEY_DOWN).press(KEY_ENTER, 13).press(KEY_ESC, 27);
  input.then([&] { titles.push_back(look_at_table().title); }).press(KEY_ESC, 27);
  show_scores(book, sphere, 0, -1);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(titles, (std::vector<std::string>{"Sphere: Traditional", "Sphere: Traditional"}));
  EXPECT_STREQ(tables(sphere)[0][0].name, "T0");
  EXPECT_FALSE(file_exists("morli.cfg"));
}

// The watcher's calls, instead of a game shown; each draws over the whole screen as a game would.
struct watch_call {
  // Path and name are copied into strings, so the record does not depend on what the caller passed
  // once the call is over.
  std::string path;
  std::string name;
  int type;
};
std::vector<watch_call> watched;
void note_watch(const char* path, const playfield&, int type, const highscore_entry& e) {
  watched.push_back({path, e.name, type});
  // Wipes the whole screen, so the later comparison fails unless the table screen puts back what
  // was there.
  clear_to_color(screen, 9);
}

// The name of the row that has the cursor, or the text of the line that has it.
std::string cursor_on() {
  // Returns an empty string when nothing has the focus, and "?" when the focus is on a gadget that
  // is neither a row nor a text, so the two cases read differently in a failure.
  auto* root = dynamic_cast<g_group*>(running_dialog());
  if (!root || !root->focus) return "";
  if (auto* row = dynamic_cast<m_score_row*>(root->focus)) return row->entry()->name;
  auto* t = dynamic_cast<m_text*>(root->focus);
  return t ? t->text : "?";
}

// The rows that can be watched, by place.
std::vector<int> watchable_rows() {
  std::vector<int> places;
  const table_view v = look_at_table();
  for (std::size_t p = 0; p < v.rows.size(); p++)
    if (v.rows[p]->watchable()) places.push_back(static_cast<int>(p));
  return places;
}

TEST_F(score_screens_test, rows_with_a_recording_are_marked_chosen_and_watched_on_the_same_row) {
  fill(sphere, 0, "R", 90);
  std::filesystem::create_directory("replays");
  for (int p : {2, 3, 5, 7}) tables(sphere)[0][p].recording = 100 + p;
  write_file(entry_replay_path("sphere", 0, 102), "a recording");
  write_file(entry_replay_path("sphere", 0, 105), "a recording");
  // Row 3's id in another table's file name, row 7's without a file, and a file no row names:
  // none of them is a recording of a row.
  write_file(entry_replay_path("sphere", 1, 103), "a recording");
  write_file(entry_replay_path("sphere", 0, 109), "a recording");
  textout_ex(display.bmp, font, "under the table", 10, 10, 1, -1);
  watched.clear();

  std::vector<std::vector<int>> offered;
  std::vector<std::string> cursor;
  std::vector<span> name_lines;
  BITMAP* before = create_bitmap(640, 480);
  int differing = -1;
  auto look = [&] {
    offered.push_back(watchable_rows());
    cursor.push_back(cursor_on());
  };
  input.then([&] {
    look();
    blit(display.bmp, before, 0, 0, 0, 0, 640, 480);
    const table_view v = look_at_table();
    g_gadget* root = running_dialog();
    for (m_score_row* row : v.rows) {
      const int top = root->y + row->y;
      name_lines.push_back(lit(display.bmp, top, top + text_height(font)));
    }
  });
  input.press(KEY_UP).then(look).press(KEY_UP).then(look); // from "Ok": place 5, then place 2
  input.press(KEY_UP).then(look).press(KEY_DOWN).then(look); // wraps to the buttons and back
  input.press(KEY_ENTER, 13).then([&] {
    look();
    // Outside the table (inside, the cursor has moved since).
    const g_gadget* root = running_dialog();
    differing = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) {
        const bool inside = x >= root->x && x < root->x + root->w && y >= root->y &&
                            y < root->y + root->h;
        differing += !inside && getpixel(before, x, y) != getpixel(display.bmp, x, y);
      }
  });
  input.press(KEY_RIGHT).then(look);           // Hunt: the cursor leaves the rows
  input.press(KEY_LEFT).then(look);             // back: the cursor stays on "Ok"
  input.press(KEY_ESC, 27);
  show_scores(book, sphere, 0, -1, note_watch);
  EXPECT_TRUE(input.finished());
  destroy_bitmap(before);

  const std::vector<std::vector<int>> offers = {{2, 5}, {2, 5}, {2, 5}, {2, 5}, {2, 5}, {2, 5},
                                                {},     {2, 5}};
  EXPECT_EQ(offered, offers);
  const std::vector<std::string> cursors = {"Ok", "R5", "R2", "Clear highscores", "R2", "R2",
                                            "Ok", "Ok"};
  EXPECT_EQ(cursor, cursors);
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0].path, entry_replay_path("sphere", 0, 102));
  EXPECT_EQ(watched[0].name, "R2");
  EXPECT_EQ(watched[0].type, 0);
  EXPECT_EQ(differing, 0) << "the table and what was under it come back as they were";
  // The mark: only the rows with a recording reach beyond the score column.
  ASSERT_EQ(name_lines.size(), 10u);
  EXPECT_EQ(name_lines[5].right, name_lines[2].right);
  for (int p : {0, 1, 3, 4, 6, 7, 8, 9}) EXPECT_GT(name_lines[2].right, name_lines[p].right + 3) << p;

  // Without a watcher (a program that cannot show games) no row is offered.
  input.then(look).press(KEY_UP).then(look).press(KEY_ESC, 27);
  show_scores(book, sphere, 0, -1);
  EXPECT_TRUE(input.finished());
  EXPECT_TRUE(offered[8].empty());
  EXPECT_EQ(cursor[9], "Clear highscores");
  EXPECT_EQ(watched.size(), 1u);
}

// R on a row with a recording races it: the racer is asked with the row's file; when it says the
// race cannot start the table stays as it was, on the same row; when it starts, the table closes.
// R elsewhere, or without a racer, does nothing.
TEST_F(score_screens_test, r_on_a_row_with_a_recording_asks_for_its_race_and_closes_for_it) {
  fill(sphere, 0, "R", 90);
  std::filesystem::create_directory("replays");
  for (int p : {2, 5}) {
    tables(sphere)[0][p].recording = 100 + p;
    write_file(entry_replay_path("sphere", 0, 100 + p), "a recording");
  }
  struct race_call {
    std::string path, name;
  };
  std::vector<race_call> raced;
  bool starts = false;
  const replay_racer racer = [&](const char* path, const playfield&, int type,
                                 const highscore_entry& e) {
    EXPECT_EQ(type, 0);
    raced.push_back({path, e.name});
    return starts;
  };
  watched.clear();
  std::vector<std::string> cursor;
  const auto look = [&] { cursor.push_back(cursor_on()); };
  input.press(KEY_R, 'r').then(look);              // on "Ok": nothing
  input.press(KEY_UP).press(KEY_R, 'r').then(look); // R5, which cannot be raced: the table stays
  input.press(KEY_UP).then([&] { starts = true; }).press(KEY_R, 'r'); // R2 races: it closes
  show_scores(book, sphere, 0, -1, note_watch, racer);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(cursor, (std::vector<std::string>{"Ok", "R5"}));
  ASSERT_EQ(raced.size(), 2u);
  EXPECT_EQ(raced[0].path, entry_replay_path("sphere", 0, 105));
  EXPECT_EQ(raced[0].name, "R5");
  EXPECT_EQ(raced[1].path, entry_replay_path("sphere", 0, 102));
  EXPECT_EQ(raced[1].name, "R2");
  EXPECT_TRUE(watched.empty()) << "R watches nothing";

  // A watcher without a racer: R on a row does nothing.
  input.press(KEY_UP).press(KEY_R, 'r').then(look).press(KEY_ESC, 27);
  show_scores(book, sphere, 0, -1, note_watch);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(cursor.back(), "R5");
  EXPECT_EQ(raced.size(), 2u);
}

const char* chosen_file = nullptr;
int chooser_calls = 0;
// Takes the place of the file selector through the choose_file hook. It also checks what the
// caller hands over: an empty path in a buffer of 1024 characters. False means cancelled, and the
// path is then left as it was.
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
  chosen_file = "other.cfg";
  chooser_calls = 0;
  scores_seams().choose_file = pick;
  merge_score_file(book);
  EXPECT_EQ(chooser_calls, 1);
  EXPECT_STREQ(tables(sphere)[0][0].name, "Ann");
  EXPECT_STREQ(tables(torus)[2][0].name, "Bob");
  EXPECT_EQ(stored("morli.cfg", "torus2", "score0"), "20");
  int differing = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) differing += getpixel(before, x, y) != getpixel(screen, x, y);
  EXPECT_EQ(differing, 0);

  chosen_file = nullptr; // cancelled
  merge_score_file(book);
  scores_seams().choose_file = nullptr;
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
  book.change("sphere");
  book.save(); // "morli.cfg" as the game leaves it: empty places only
  scores_seams().choose_file = pick;
  chooser_calls = 0;
  const char* files[] = {"other.cfg", "other.cfg", "empty.cfg", "one.cfg", "morli.cfg",
                         "sub/low.cfg"};
  for (const char* f : files) {
    chosen_file = f;
    merge_score_file(book);
  }
  // Cy's 5 fills a place; Low's 1 finds the table of Cy and nine empty places, and joins it too.
  const std::vector<std::string> expected = {
      "Merged 3 scores from other.cfg", "No new scores in other.cfg",
      "empty.cfg holds no high scores", "Merged 1 score from one.cfg",
      "No new scores in morli.cfg", "Merged 1 score from low.cfg"};
  EXPECT_EQ(notices, expected);
  EXPECT_STREQ(tables(sphere)[0][1].name, "J\xF6rg") << "kept as the game's 8-bit text";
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
  scores_seams().choose_file = pick;
  for (const problem_case& c : cases) {
    notices.clear();
    chosen_file = c.chosen;
    merge_score_file(book);
    EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.chosen;
  }
  scores_seams().choose_file = nullptr;
  EXPECT_FALSE(file_exists("other.cfg")) << "nothing was made where the file was missing";
  EXPECT_STREQ(tables(sphere)[0][0].name, "Nobody");
}

TEST(file_problem_test, each_reason_in_the_players_words) {
  struct reason_case {
    int error;
    const char* notice;
  };
  // Different errors share a text: ENOTDIR, where a part of the path is not a folder, reads as
  // "not found" like ENOENT, and EPERM reads like EACCES.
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
