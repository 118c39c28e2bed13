// The effects made once at start-up and handed to the sound edge by number, and the sounds of a
// step.
#include "view/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "geometry/camera.h"
#include "gui/menu_sounds.h"

namespace {

// Where a point shows across the screen, as a sound's pan; the middle when it is out of view.
int screen_pan(const camera_rig& camera, point3 p) {
  constexpr int w = 640, h = 480;
  int sx, sy;
  if (project_point(camera, w, h, p, point3{}, sx, sy, true) < 0) return 128;
  return std::clamp(sx * 255 / (w - 1), 0, 255);
}

} // namespace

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

step_sound catch_sound(bool hunt, int value, int pan) {
  if (hunt) return {sound_hunt_catch, 1000, pan};
  return {sound_catch, static_cast<int>(std::lround(1000 * catch_pitch(value) / catch_base_pitch)),
          pan};
}

step_sounds sounds_of_step(const game& g, const camera_rig& camera) {
  step_sounds heard;
  if (g.events.caught)
    heard.sounds[heard.count++] = catch_sound(g.type == game_type_hunt, g.events.catch_value,
                                              screen_pan(camera, g.events.catch_pos));
  if (g.events.died) heard.sounds[heard.count++] = step_sound{sound_death, 1000, 128};
  return heard;
}

void play_step_sounds(const game& g, const camera_rig& camera) {
  const step_sounds heard = sounds_of_step(g, camera);
  for (int i = 0; i < heard.count; ++i)
    play_sound(heard.sounds[i].id, heard.sounds[i].rate, heard.sounds[i].pan);
}
