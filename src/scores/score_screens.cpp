// The high-score screens: a table of ten places with browsing and clearing, and merging.
#include "scores/score_screens.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_sounds.h"
#include "gui/menu_style.h"
#include "gui/basic_gadgets.h"
#include "gui/file_selector.h"
#include "gui/notice.h"
#include "gui/screen_keeper.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "platform/whole_file.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "scores/score_rows.h"
#include "scores/save_report.h"
#include "scores/test_seams.h"

namespace {
constexpr int clear_code = 1;
constexpr int watch_code = 2;
constexpr int race_code = 3;
constexpr int race_key = KEY_R;
constexpr int confirm_code = 1;
constexpr int row_gap = 4;
constexpr int path_size = 1024;
constexpr int title_size = 160;
constexpr const char* browse_hint = "Left/Right: game type   PgUp/PgDn: surface";

void format_table_title(char (&out)[title_size], const playfield& s, int type) {
  std::snprintf(out, sizeof out, "%s: %s", s.name ? s.name : "", game_type_name(type));
}

int catalog_index(const playfield* s) {
  for (int i = 0; i < playfield_count; i++)
    if (playfields[i] == s) return i;
  return -1;
}

// One table on the screen, and the way to every other: Left and Right step through the game
// types of the surface, Page Up and Page Down through the surfaces of the catalog, both
// wrapping. The entry just made stays highlighted in its own table.
class score_browser : public m_menu {
 public:
  score_browser(const score_book& book, playfield& s, int type, int highlight, bool watchable,
                bool racing)
      : book_(book), surface_(&s), type_(type), marked_surface_(&s), marked_type_(type),
        marked_place_(highlight), watchable_(watchable), racing_(watchable && racing) {
    title_ = new m_label("", &highlight_style);
    add(title_);
    add(new g_spacer(0, row_gap));
    for (m_score_row*& row : rows_) {
      row = new m_score_row(nullptr, false, watch_code);
      add(row);
    }
    add(new g_spacer(0, row_gap));
    hint_style_ = small_style; // small print, dimmed: it is there when wanted
    hint_style_.disabled_colour = default_style.disabled_colour;
    add(new m_label(browse_hint, &hint_style_));
    add(new g_spacer(0, row_gap));
    ok_ = new m_text("Ok", -1, nullptr);
    add(ok_);
    add(new m_text("Clear highscores", clear_code, nullptr));
    first_focus = ok_; // the cursor starts on "Ok", as it always has, rows or not
    centre_for_keyboard();
    show_table();
  }

  playfield& surface() const { return *surface_; }
  int type() const { return type_; }
  void forget_highlight() { marked_place_ = -1; }

  // The rows and the title for the table chosen now.
  void show_table() {
    char title[title_size];
    format_table_title(title, *surface_, type_);
    title_->set_text(title);
    const score_tables* tables = book_.tables(surface_->key);
    for (int p = 0; p < highscore_places; p++) {
      const bool marked = surface_ == marked_surface_ && type_ == marked_type_ && p == marked_place_;
      // A surface the book keeps no tables for shows empty places.
      const highscore_entry* e = tables ? &(*tables)[type_][p] : &no_entry_;
      rows_[p]->show(e, marked, watchable_ && entry_has_replay(surface_->key, type_, *e));
    }
    // The cursor was on a row of the table left behind, which this one may not offer.
    if (focus && !focus->can_focus()) set_focus(ok_);
  }

  // Where the cursor is when the table shows again: on `line`, or on "Ok" for null.
  void reopen_on(g_gadget* line) { first_focus = line ? line : ok_; }

  // The row the cursor was on when the dialog closed, or null.
  m_score_row* left_row() const {
    for (m_score_row* row : rows_)
      if (row == left_focus) return row;
    return nullptr;
  }

  bool key(int ascii, int scancode) override {
    if (m_menu::key(ascii, scancode)) return true;
    if (scancode == race_key && racing_) {
      for (m_score_row* row : rows_)
        if (row == focus && row->watchable()) {
          close(race_code);
          return true;
        }
      return false;
    }
    if (scancode == KEY_LEFT || scancode == KEY_RIGHT) {
      type_ = (type_ + (scancode == KEY_LEFT ? game_type_count - 1 : 1)) % game_type_count;
    } else if (scancode == KEY_PGUP || scancode == KEY_PGDN) {
      const int i = catalog_index(surface_);
      if (i < 0) return false; // a surface outside the catalog: no others to step to
      const int step = scancode == KEY_PGUP ? playfield_count - 1 : 1;
      surface_ = playfields[(i + step) % playfield_count];
    } else {
      return false;
    }
    play_menu_move();
    show_table();
    return true;
  }

 private:
  const score_book& book_;
  const highscore_entry no_entry_;
  playfield* surface_;
  int type_;
  playfield* marked_surface_;
  int marked_type_;
  int marked_place_;
  bool watchable_; // rows with a recording are offered
  bool racing_;    // and R races them
  m_label* title_ = nullptr;
  m_text* ok_ = nullptr;
  m_score_row* rows_[highscore_places] = {};
  m_style hint_style_ = {};
};

// "Clear Sphere: Hunt?", No by default.
bool confirm_clear(const playfield& s, int type) {
  char title[title_size];
  format_table_title(title, s, type);
  char question[title_size + 16];
  std::snprintf(question, sizeof question, "Clear %s?", title);
  m_menu* ask = new m_menu();
  ask->add(new m_label(question, &label_style));
  ask->add(new g_spacer(0, row_gap));
  ask->add(new m_text("No", -1, &label_style));
  ask->add(new m_text("Yes", confirm_code, &label_style));
  ask->centre_for_keyboard();
  const int answer = do_dialog(ask, 0, 0);
  delete ask;
  return answer == confirm_code;
}

bool game_file_selector(char* path, int size) {
  return select_file("Select a score file", "cfg", path, size);
}

bool choose_file(char* path, int size) {
  const score_file_chooser chooser = scores_seams().choose_file;
  return (chooser ? chooser : game_file_selector)(path, size);
}

void show_merge_notice(const char* text) {
  if (const merge_notice_shower shower = scores_seams().show_merge_notice) shower(text);
  else show_notice({text});
}
}  // namespace

void format_file_problem(char* out, std::size_t size, const char* path, int error) {
  const char* why = error == ENOENT || error == ENOTDIR ? "not found"
                    : error == EACCES || error == EPERM ? "permission denied"
                    : error == EISDIR                   ? "not a file"
                                                        : "cannot be read";
  std::snprintf(out, size, "%s: %s", get_filename(path), why);
}

void format_merge_notice(char* out, std::size_t size, const char* path, const merge_count& c) {
  const char* name = get_filename(path);
  if (c.added > 0)
    std::snprintf(out, size, "Merged %d score%s from %s", c.added, c.added == 1 ? "" : "s", name);
  else if (c.found > 0)
    std::snprintf(out, size, "No new scores in %s", name);
  else
    std::snprintf(out, size, "%s holds no high scores", name);
}

void show_scores(score_book& book, playfield& s, int type, int highlight,
                 const replay_watcher& watch, const replay_racer& race) {
  if (type < 0 || type >= game_type_count) return;
  score_browser* browser = new score_browser(book, s, type, highlight, static_cast<bool>(watch),
                                             static_cast<bool>(race));
  // The question comes and goes over the table, which shows again afterwards: emptied after Yes.
  // A watched game takes the whole screen; the table comes back as it was, on the same row. A
  // race closes the table for its game; one that cannot start leaves the table as it was.
  for (int code; (code = do_dialog(browser, 0, 0)) == clear_code || code == watch_code ||
                 code == race_code;) {
    playfield& shown = browser->surface();
    if (code == race_code) {
      m_score_row* row = browser->left_row();
      browser->reopen_on(row);
      if (row && race) {
        const highscore_entry& e = *row->entry();
        const std::string path = entry_replay_path(shown.key, browser->type(), e.recording);
        if (race(path.c_str(), shown, browser->type(), e)) break;
      }
      browser->show_table();
      continue;
    }
    if (code == watch_code) {
      m_score_row* row = browser->left_row();
      browser->reopen_on(row);
      if (row && watch) {
        const int type_shown = browser->type();
        const highscore_entry& e = *row->entry();
        const std::string path = entry_replay_path(shown.key, type_shown, e.recording);
        screen_keeper kept;
        watch(path.c_str(), shown, type_shown, e);
      }
      browser->show_table(); // the file may have gone meanwhile
      continue;
    }
    browser->reopen_on(nullptr);
    if (!confirm_clear(shown, browser->type())) continue;
    book.clear(shown.key, browser->type());
    report_failed_saves();
    browser->forget_highlight();
    browser->show_table();
  }
  delete browser;
}

void merge_score_file(score_book& book) {
  char path[path_size] = "";
  bool chosen;
  {
    screen_keeper kept;
    chosen = choose_file(path, path_size) && path[0];
  }
  if (!chosen) return;
  char notice[path_size + 64];
  if (const int error = file_read_error(path)) {
    format_file_problem(notice, sizeof notice, path, error);
  } else {
    merge_count count;
    book.merge(path, &count);
    format_merge_notice(notice, sizeof notice, path, count);
  }
  show_merge_notice(notice);
}
