// What a menu sounds like is the program's to say: it hands the toolkit two calls at start-up,
// one for the focus moving and one for a line chosen. Until then the menus are silent.
#pragma once

struct menu_sounds {
  void (*move)() = nullptr;
  void (*choice)() = nullptr;
};

void set_menu_sounds(menu_sounds sounds);

void play_menu_move();   // the focus moved to another line
void play_menu_choice(); // a line was chosen
