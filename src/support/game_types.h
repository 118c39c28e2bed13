// The game types: their ids (also the index of a surface's high-score table), how many there
// are, and their names as the menus, the tables and the recordings' checks show them.
#pragma once

constexpr int game_type_traditional = 0;
constexpr int game_type_hunt = 1;
constexpr int game_type_blind = 2;
constexpr int game_type_count = 3;

inline constexpr const char* game_type_names[game_type_count] = {"Traditional", "Hunt", "Blind"};

// The type's name; "" for a type outside 0-2.
constexpr const char* game_type_name(int type) {
  return type >= 0 && type < game_type_count ? game_type_names[type] : "";
}
