// The paused game's line and the question before abandoning a game.
#include "frame/paused_game.h"

#include <cstdio>

#include "game/game.h"
#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "playfields/playfield.h"
#include "support/game_types.h"

namespace {
constexpr int yes_code = 1;
constexpr int question_gap = 4;
}  // namespace

void format_paused_line(char* out, std::size_t size, const game* g) {
  if (size == 0) return;
  // Terminated before the checks, so each early return below leaves an empty text instead of
  // whatever the buffer held.
  out[0] = '\0';
  if (!g || !g->running || !g->surface) return;
  std::snprintf(out, size, "Paused: %s, %s, %d point%s", g->surface->name, game_type_name(g->type), g->score,
                g->score == 1 ? "" : "s");
}

bool abandon_confirmed() {
  m_menu* ask = new m_menu();
  ask->add(new m_label("Abandon the game in progress?", &label_style));
  ask->add(new g_spacer(0, question_gap));
  // "No" carries the code Escape gives, so the one comparison at the end covers both refusals; any
  // other result, a failed opening included, counts as consent to abandon.
  ask->add(new m_text("No", DIALOG_ESCAPE, &label_style)); // first, so the focus starts on it
  ask->add(new m_text("Yes", yes_code, &label_style));
  ask->centre_for_keyboard();
  const int answer = do_dialog(ask, 0, 0);
  delete ask;
  return answer != DIALOG_ESCAPE;
}
