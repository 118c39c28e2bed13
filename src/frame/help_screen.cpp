// The help screen's lines and the dialog that shows them: a title, two columns of keys as the
// options show theirs (what on the left, the key on the right), the notes, "Press a key".
#include "frame/help_screen.h"

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/gridgroup.h"
#include "gui/key_names.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "platform/input_frame.h"
#include "settings/game_settings.h"

namespace {

constexpr int section_gap = 10; // pixels of an empty line
constexpr int column_gap = 32;  // between the two columns
constexpr int closed_code = 1;

// Any key closes it.
class help_dialog : public m_menu {
 public:
  bool key(int, int) override {
    close(closed_code);
    return true;
  }
};

// A column of help lines: headings in the highlight, keys as lines that never take the focus.
m_menu* key_column(const std::vector<help_line>& lines) {
  m_menu* column = new m_menu();
  column->align = g_align(G_ALIGN_CENTRE, G_ALIGN_TOP); // the shorter column from the top too
  for (const help_line& l : lines) {
    if (l.what.empty()) {
      column->add(new g_spacer(0, section_gap));
    } else if (l.key.empty()) {
      column->add(new m_label(l.what.c_str(), &highlight_style));
    } else {
      m_dual* line = new m_dual(l.what.c_str(), l.key.c_str(), &label_style);
      line->clear_flags(G_ENABLED);
      line->gap = column_gap / 2;
      column->add(line);
    }
  }
  return column;
}

}  // namespace

std::vector<help_line> help_keys_left() {
  const setting_values& s = settings_or_defaults();
  std::vector<help_line> lines = {
      {"In play", ""},
      {"Turn left", key_name(s.key_left)},
      {"Turn right", key_name(s.key_right)},
      {"Accelerate", key_name(s.key_up)},
      {"Fast turn", key_name(s.key_down)},
  };
  if (s.joystick) lines.push_back({"Joystick control", "Yes"}); // it steers when one is there
  lines.insert(lines.end(), {
      {"Pause", "Esc"},
      {"This help", "F1"},
      {"Window or full screen", "F11"},
      {"Hide the ghost", "H"},
      {"", ""},
      {"High scores", ""},
      {"Other game type", "Left, Right"},
      {"Other surface", "PgUp, PgDn"},
      {"Watch a row's game", "Enter"},
      {"Race it as a ghost", "R"},
  });
  return lines;
}

std::vector<help_line> help_keys_right() {
  return {
      {"Watching a game", ""},
      {"Pause, go on", "Space"},
      {"Half, twice the speed", "Left, Right"},
      {"10 s back, on", "Up, Down"},
      {"The start, the end", "Home, End"},
      {"A frame on, back", ". ,"},
      {"Next camera", "C"},
      {"Hide the ghost", "H"},
      {"Save a video, a GIF", "V, G"},
      {"Stop watching", "Esc"},
  };
}

std::vector<std::string> help_notes() {
  return {
      "\"Next:\" is what the piece you hunt is worth",
      "Traditional: catch the standing pieces; each makes the worm longer",
      "Hunt: corner the prey, which runs and bounces off your trail",
      "Blind: Traditional without the surface, only the worm and the piece",
  };
}

void show_help() {
  help_dialog* help = new help_dialog();
  help->add(new m_label("Help", &highlight_style));
  help->add(new g_spacer(0, section_gap));
  g_gridgroup* columns = new g_gridgroup(2, false, false);
  columns->hgap = column_gap;
  columns->add(key_column(help_keys_left()));
  columns->add(key_column(help_keys_right()));
  help->add(columns);
  help->add(new g_spacer(0, section_gap));
  for (const std::string& note : help_notes()) help->add(new m_label(note.c_str(), &label_style));
  help->add(new g_spacer(0, section_gap));
  help->add(new m_label("Press a key", &small_style));
  help->centre_for_keyboard();
  swallow_held_keys(all_keys()); // the F1 that opened it is no answer
  do_dialog(help, 0, 0);
  delete help;
  wait_for_let_go(all_keys()); // nor is the key that closed it a key of the screen that follows
}
