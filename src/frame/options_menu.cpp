// The options menu: the settings' own lines, two commands, and the consequences of a change.
#include "frame/options_menu.h"

#include "frame/window_mode.h"

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/save_report.h"
#include "scores/score_screens.h"
#include "settings/game_settings.h"

namespace {
constexpr int merge_code = 1;
constexpr int command_gap = 4;
}  // namespace

void show_options(game_settings& s, score_book& book) {
  m_menu* menu = new m_menu();
  s.build_menu(*menu);
  menu->add(new g_spacer(0, command_gap));
  m_text* merge_line = new m_text("Merge highscores", merge_code, nullptr);
  menu->add(merge_line);
  menu->add(new g_spacer(0, command_gap));
  menu->add(new m_text("Done", -1, nullptr));
  menu->centre_for_keyboard();
  // A merge, whatever came of it, leads back here, on its line; the lines keep what was changed.
  while (do_dialog(menu, 0, 0) == merge_code) {
    merge_score_file(book);
    menu->first_focus = merge_line;
  }

  // The dialog changed its lines and, heard at once, the sound level: the detail level and the
  // look still hold what they held before it.
  const int old_detail = s.detaillevel;
  const int old_look = s.vismode;
  s.apply_menu();
  delete menu;
  report_failed_saves(); // of the merge and of the settings, told once

  if (s.detaillevel != old_detail || s.vismode != old_look)
    for (int i = 0; i < playfield_count; i++) playfields[i]->release();
  set_window_mode(s.windowed); // "Run in a window", at once (nothing when it is so already)
}
