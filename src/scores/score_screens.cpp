// The high-score screens: a table of ten rows with its info lines, clearing, and merging.
#include "scores/score_screens.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "gui/basic_gadgets.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "platform/thread_slack.h"
#include "scores/highscore_table.h"
#include "settings/save_report.h"

namespace {
constexpr int clear_code = 1;
constexpr int confirm_code = 1;
constexpr int row_gap = 4;
constexpr int path_size = 1024;
// Names from the name entry are at most this long; a longer one (from an edited or foreign
// file) is shown cut to it, so the row still fits the screen. The table keeps the whole name.
constexpr int shown_name_length = 43;

bool confirm_clear() {
  m_menu* ask = new m_menu();
  ask->add(new m_label("Really clear highscores?", &label_style));
  ask->add(new g_spacer(0, row_gap));
  ask->add(new m_text("No", -1, &label_style));
  ask->add(new m_text("Yes", confirm_code, &label_style));
  ask->centre_for_keyboard();
  const int answer = do_dialog(ask, 0, 0);
  delete ask;
  return answer == confirm_code;
}

void clear_table(playfield& s, int type) {
  for (highscore_entry& e : s.scores[type]) e = highscore_entry();
}

bool library_file_selector(char* path, int size) {
  relaxed_timing gentle_loop; // the library's dialog loop rests a millisecond at a time
  return file_select_ex("Select a score file", path, "cfg", size, -1, -1) != 0;
}

score_file_chooser choose_file = library_file_selector;

void library_alert(const char* text) {
  relaxed_timing gentle_loop;
  alert(text, nullptr, nullptr, "Ok", nullptr, 0, 0);
}

merge_notice_shower show_notice = library_alert;
}  // namespace

void set_score_file_chooser(score_file_chooser chooser) {
  choose_file = chooser ? chooser : library_file_selector;
}

void set_merge_notice_shower(merge_notice_shower shower) {
  show_notice = shower ? shower : library_alert;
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

void format_score_info(char* out, std::size_t size, std::int64_t time, int playtime) {
  char date[1024] = "";
  const std::time_t when = time;
  const std::tm* local = std::localtime(&when);
  if (!local || std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %y ", local) == 0)
    std::snprintf(date, sizeof date, "Unknown date ");
  std::snprintf(out, size, "%s(Play time: %d s)", date, playtime);
}

void show_scores(playfield& s, int type, int highlight) {
  if (type < 0 || type >= game_type_count) return;
  m_menu* menu = new m_menu();
  menu->add(new m_label(s.name, &highlight_style));
  menu->add(new g_spacer(0, row_gap));
  for (int p = 0; p < highscore_places; p++) {
    const highscore_entry& e = s.scores[type][p];
    char caption[shown_name_length + 4];
    char value[16];
    char info[1100];
    std::snprintf(caption, sizeof caption, "%.*s   ", shown_name_length, e.name);
    std::snprintf(value, sizeof value, "%d", e.score);
    format_score_info(info, sizeof info, e.time, e.playtime);
    m_dual* row = new m_dual(caption, value, p == highlight ? &highlight_style : &label_style);
    row->clear_flags(G_ENABLED);
    menu->add(row);
    menu->add(new m_label(info, &small_style));
  }
  menu->add(new g_spacer(0, row_gap));
  menu->add(new m_text("Ok", -1, nullptr));
  menu->add(new m_text("Clear highscores", clear_code, nullptr));
  menu->centre_for_keyboard();
  const int code = do_dialog(menu, 0, 0);
  if (code == clear_code && confirm_clear()) {
    clear_table(s, type);
    save_scores(s);
    report_failed_saves();
    show_scores(s, type, -1);
  }
  delete menu;
}

void merge_score_file() {
  char path[path_size] = "";
  BITMAP* display = dialog_screen();
  BITMAP* copy = display ? create_bitmap(display->w, display->h) : nullptr;
  if (copy) blit(display, copy, 0, 0, 0, 0, display->w, display->h);

  const bool chosen = choose_file(path, path_size) && path[0];
  merge_count count;
  if (chosen)
    for (int i = 0; i < playfield_count; i++) merge_scores(*playfields[i], path, &count);

  if (copy) {
    blit(copy, display, 0, 0, 0, 0, display->w, display->h);
    destroy_bitmap(copy);
  }
  if (chosen) {
    char notice[path_size + 64];
    format_merge_notice(notice, sizeof notice, path, count);
    show_notice(notice);
  }
  // The file selector may leave opaque text backgrounds behind; the game draws transparent.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  text_mode(-1);
#pragma GCC diagnostic pop
}
