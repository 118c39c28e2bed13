// The game-over notice: its lines and the dialog that waits for a key or the next game.
#include "screens/game_over.h"

#include <allegro.h>

#include <cstdio>

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/dialog_timer.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "game/finished_game.h"
#include "playfields/catalog.h"
#include "scores/highscore_table.h"
#include "scores/score_book.h"
#include "screens/steering_keys.h"

namespace {
constexpr int line_size = sizeof(game_over_text::lines[0]);
constexpr int screen_margin = 16; // pixels kept free at each side of the screen
constexpr int hint_gap = 6;
constexpr int closed_code = 1;

class game_over_notice : public m_menu {
 public:
  explicit game_over_notice(bool auto_restart)
      : auto_restart_(auto_restart), restart_timer_([this] { close(closed_code); }) {}

  void focus_gained() override { // the dialog has opened
    m_menu::focus_gained();
    // Steering keys held through the crash, and their repeats, are not the player's answer: no
    // key counts until they are let go (the notice is shown meanwhile).
    swallow_held_keys(steering_keys());
    if (auto_restart_) restart_timer_.start(game_over_auto_restart_ms);
  }

  bool key(int, int scancode) override { // Escape: no next game, the main menu instead
    close(scancode == KEY_ESC ? DIALOG_ESCAPE : closed_code);
    return true;
  }

 private:
  bool auto_restart_;
  dialog_timer restart_timer_;
};
}  // namespace

game_over_text game_over_lines(const finished_game& g, const score_book& book, int max_width,
                               const std::function<int(const char*)>& width) {
  game_over_text t;
  std::snprintf(t.lines[t.count++], line_size, "Game over: %d point%s", g.score,
                g.score == 1 ? "" : "s");
  const playfield* surface = surface_with_key(g.surface.c_str());
  if (!surface || g.type < 0 || g.type >= game_type_count) return t;
  const highscore_entry* record = book.best(surface->key, g.type);
  const highscore_entry empty_place;
  const highscore_entry& best = record ? *record : empty_place;
  char* table = t.lines[t.count++];
  if (place_is_empty(best)) {
    std::snprintf(table, line_size, "Best on %s, %s: none yet", surface->name,
                  game_type_name(g.type));
    return t;
  }
  std::snprintf(table, line_size, "Best on %s, %s: %d by %.*s", surface->name,
                game_type_name(g.type), best.score, highscore_name_typed, best.name);
  if (width(table) <= max_width) return t;
  std::snprintf(table, line_size, "Best on %s, %s: %d", surface->name, game_type_name(g.type),
                best.score);
  std::snprintf(t.lines[t.count++], line_size, "by %.*s", highscore_name_typed, best.name);
  return t;
}

bool show_game_over(const finished_game& g, const score_book& book, bool auto_restart) {
  FONT* f = label_style.font ? label_style.font : font;
  BITMAP* display = dialog_screen();
  const int room = (display ? display->w : SCREEN_W) - 2 * screen_margin;
  const game_over_text text =
      game_over_lines(g, book, room, [f](const char* s) { return text_length(f, s); });

  game_over_notice* notice = new game_over_notice(auto_restart);
  for (int i = 0; i < text.count; i++)
    notice->add(new m_label(text.lines[i], i == 0 ? &highlight_style : &label_style));
  notice->add(new g_spacer(0, hint_gap));
  notice->add(new m_label(auto_restart ? "Next game in a moment" : "Press a key", &small_style));
  notice->centre_for_keyboard();
  const int code = do_dialog(notice, 0, 0);
  delete notice;
  return code != DIALOG_ESCAPE;
}
