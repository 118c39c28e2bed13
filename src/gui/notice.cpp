// Notices: one small menu of labels and "Ok", for everything the game has to tell the player.
#include "gui/notice.h"

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"

namespace {
constexpr int notice_gap = 8;
}  // namespace

void show_notice(std::initializer_list<const char*> lines) {
  if (lines.size() == 0) return;
  m_menu* notice = new m_menu();
  for (const char* line : lines) notice->add(new m_label(line, &label_style));
  notice->add(new g_spacer(0, notice_gap));
  notice->add(new m_text("Ok", 1, nullptr));
  notice->centre_for_keyboard();
  do_dialog(notice, 0, 0);
  delete notice;
}
