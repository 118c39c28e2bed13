// The effects made once at start-up and handed to the sound edge by number.
#include "game/game_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "gui/menu_sounds.h"

// Synthesises each effect into one reused buffer and hands it to the sound edge under its
// sound_id, so later play_sound calls name an effect by that same number.
static_assert(sound_count <= max_sound_samples, "every effect needs a sample of its own");

void start_game_sounds(int level) {
  start_sound(level);
  std::vector<std::int16_t> wave;
  for (int id = 0; id < sound_count; id++) {
    wave.resize(sound_length(static_cast<sound_id>(id)));
    synthesise_sound(static_cast<sound_id>(id), wave.data());
    set_sound_sample(id, wave.data(), static_cast<int>(wave.size()), sound_rate);
  }
  menu_sounds menus;
  menus.move = [] { play_sound(sound_tick); };
  menus.choice = [] { play_sound(sound_click); };
  set_menu_sounds(menus);
}

void play_catch_sound(bool hunt, int value, int pan) {
  if (hunt) return play_sound(sound_hunt_catch, 1000, pan);
  // A pitch equal to catch_base_pitch gives 1000, the figure Hunt's catch passes; one twice as
  // high gives 2000.
  play_sound(sound_catch, static_cast<int>(std::lround(1000 * catch_pitch(value) / catch_base_pitch)), pan);
}
