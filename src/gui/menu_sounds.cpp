// The menus' two sounds, as the program set them.
#include "gui/menu_sounds.h"

namespace {
menu_sounds current;
}  // namespace

void set_menu_sounds(menu_sounds sounds) { current = sounds; }

void play_menu_move() {
  if (current.move) current.move();
}

void play_menu_choice() {
  if (current.choice) current.choice();
}
