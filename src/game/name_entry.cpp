// The end-of-game high-score entry: the name dialog, the insertion, the table and the saving.
#include "game/name_entry.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "game/game.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "platform/sound.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/score_screens.h"
#include "settings/save_report.h"

namespace {
constexpr int name_field_width = 100; // pixels
constexpr int name_max_length = 43;   // characters
constexpr int name_code = 1;

// "morli.cfg" gives a value back without spaces at its ends or '=' at its start: the name loses
// them here, as the table shows it, not at the next start. What is left may be no name at all.
void trim_for_file(m_string& field) {
  int start = 0;
  while (field.buffer[start] == ' ' || field.buffer[start] == '=') start++;
  int end = static_cast<int>(std::strlen(field.buffer));
  while (end > start && field.buffer[end - 1] == ' ') end--;
  std::memmove(field.buffer, field.buffer + start, static_cast<std::size_t>(end - start));
  field.buffer[end - start] = '\0';
  field.length = end - start;
}
}  // namespace

void enter_high_score(game& g) {
  if (!g.surface || !score_qualifies(*g.surface, g.type, g.score)) return;
  playfield& s = *g.surface;
  // The entry records when the game ended, not when the player finished typing.
  const std::int64_t when = std::time(nullptr);
  play_sound(sound_fanfare);

  m_menu* menu = new m_menu();
  m_text* title = new m_text("High score!", 0, &label_style);
  title->clear_flags(G_ENABLED);
  m_string* name = new m_string("Enter name: ", name_field_width, name_max_length, name_code,
                                nullptr);
  menu->add(title);
  menu->add(name);
  menu->centre_for_keyboard();

  // Escape cannot skip the entry: the dialog opens again until a name has been typed. A dialog
  // that cannot open at all would loop for ever, so that case gives up without an entry.
  bool named = false;
  wait_for_steering_release();
  while (!named) {
    if (do_dialog(menu, 0, 0) == DIALOG_CANNOT_OPEN) break;
    trim_for_file(*name);
    named = name->buffer[0] != '\0';
  }
  if (named) {
    const int place = insert_score(s, g.type, name->buffer, g.score,
                                   static_cast<int>(std::trunc(g.play_time)), when);
    // Saved before it is shown, so a table on the screen is already on the disk, or the player
    // knows it is not.
    save_scores(s);
    report_failed_saves();
    wait_for_steering_release();
    show_scores(s, g.type, place);
  }
  delete menu;
}
