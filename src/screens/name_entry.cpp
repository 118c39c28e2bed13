// The end-of-game high-score entry: the name dialog, the insertion, the table and the saving.
#include "screens/name_entry.h"

#include <cstdio>
#include <cstring>

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/dialog_timer.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "game/finished_game.h"
#include "platform/exit_keepers.h"
#include "playfields/catalog.h"
#include "scores/highscore_table.h"
#include "scores/save_report.h"
#include "scores/score_book.h"
#include "scores/score_screens.h"
#include "screens/game_end.h"
#include "screens/ghost_race.h"
#include "screens/steering_keys.h"
#include "settings/game_settings.h"
#include "view/game_sounds.h"

namespace {
constexpr int name_code = 1;
constexpr int hint_gap = 4;
constexpr int name_needed_ms = 2000; // how long "Type a name first" shows
constexpr const char* save_hint = "Enter saves";
constexpr const char* name_needed = "Type a name first";

// "morli.cfg" gives a value back without spaces at its ends or '=' at its start: the name loses
// them here, as the table shows it, not at the next start. What is left may be no name at all.
void trim_for_file(char* name) {
  int start = 0;
  while (name[start] == ' ' || name[start] == '=') start++;
  int end = static_cast<int>(std::strlen(name));
  while (end > start && name[end - 1] == ' ') end--;
  std::memmove(name, name + start, static_cast<std::size_t>(end - start));
  name[end - start] = '\0';
}

// "High score!", the field and the line under it. Enter or Escape with a name closes it; on an
// empty field (or one of spaces only) they say that a name is needed, and the dialog stays: the
// score cannot be lost on the way.
class name_dialog : public m_menu {
 public:
  explicit name_dialog(const char* last_name) : hint_timer_([this] { show_hint(save_hint, false); }) {
    // Small print, bright when it asks for something.
    warning_style_ = small_style;
    warning_style_.disabled_colour = highlight_style.normal_colour;
    m_text* title = new m_text("High score!", 0, &label_style);
    title->clear_flags(G_ENABLED);
    add(title);
    FONT* f = default_style.font ? default_style.font : font;
    field_ = new m_string("Enter name: ", m_string::width_for(f, highscore_name_typed),
                          highscore_name_typed, name_code, nullptr);
    field_->set_text(last_name, true);
    add(field_);
    add(new g_spacer(0, hint_gap));
    hint_ = new m_label(save_hint, &small_style);
    add(hint_);
    centre_for_keyboard();
  }

  // Trims the field as the file will keep its text; the name as it will be stored, or "" when
  // there is none.
  const char* trimmed_name() {
    trim_for_file(field_->buffer);
    field_->length = static_cast<int>(std::strlen(field_->buffer));
    return field_->buffer;
  }

  bool key(int ascii, int scancode) override {
    if (scancode != KEY_ENTER && scancode != KEY_ESC) return m_menu::key(ascii, scancode);
    if (trimmed_name()[0] == '\0') {
      field_->set_text("", false);
      show_hint(name_needed, true);
      hint_timer_.start(name_needed_ms);
      return true;
    }
    if (scancode == KEY_ESC) { // Escape with a name typed keeps it, as Enter does
      close(name_code);
      return true;
    }
    return m_menu::key(ascii, scancode);
  }

 private:
  void show_hint(const char* text, bool warning) {
    hint_->style = warning ? &warning_style_ : &small_style;
    hint_->set_text(text);
  }

  m_string* field_ = nullptr;
  m_label* hint_ = nullptr;
  m_style warning_style_ = {};
  dialog_timer hint_timer_;
};

// The name for the next high score: kept in "morli.cfg" with the settings.
void remember_name(const char* name) {
  if (!settings) return;
  std::snprintf(settings->lastname, sizeof settings->lastname, "%s", name);
  settings->save();
}
}  // namespace

bool enter_high_score(const finished_game& g, score_book& book, const replay_watcher& watch) {
  if (!g.over() || !book.qualifies(g.surface.c_str(), g.type, g.score)) return false;
  play_sound(sound_fanfare);

  name_dialog* dialog = new name_dialog(settings_or_defaults().lastname);
  wait_for_let_go(steering_keys()); // a key held through the crash must not type into the field
  // A dialog that cannot open at all, or a close request, leaves the name the field holds: typed
  // so far, or the last one offered. An empty field then still keeps the score, under the last
  // name or "Player" (which is not remembered: the player never chose it).
  {
    // The display lost while the name is typed: the score is kept as a close request keeps it.
    const exit_keeper keep_entry([&g, &book, dialog] {
      const char* typed = dialog->trimmed_name();
      keep_finished_game(g, book, typed[0] ? typed : unnamed_score_name());
      if (typed[0]) remember_name(typed);
    });
    do_dialog(dialog, 0, 0);
  }
  const char* typed = dialog->trimmed_name();
  const char* name = typed[0] ? typed : unnamed_score_name();
  // The entry records when the game ended (g.end_time), not when the player finished typing.
  // Saved before it is shown, so a table on the screen is already on the disk, or the player
  // knows it is not.
  const int place = keep_finished_game(g, book, name);
  if (typed[0]) remember_name(typed);
  report_failed_saves();
  wait_for_let_go(steering_keys());
  if (playfield* s = surface_with_key(g.surface.c_str()))
    show_scores(book, *s, g.type, place, watch, watch ? table_racer() : nullptr);
  delete dialog;
  return true;
}
