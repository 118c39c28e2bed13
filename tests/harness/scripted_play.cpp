// The scripted frame driver: fixed frame time, key states from a table, no display.
#include "harness/scripted_play.h"

#include <cmath>

#include "frame/globals.h"
#include "game/wormgame.h"
#include "platform/input_frame.h"
#include "platform/test_seams.h"
#include "screens/look_settings.h"
#include "screens/steering_keys.h"
#include "settings/game_settings.h"
#include "view/game_sounds.h"
#include "view/game_view.h"

namespace {

// File-wide because read_scripted_key gets only a key code and no object, so a second
// scripted_play would share and clear these same states.
bool scripted_keys[KEY41_MAX];

bool read_scripted_key(int code) { return code >= 0 && code < KEY41_MAX && scripted_keys[code]; }

// Rounds to the nearest microsecond, then clamps to 0..frame_micros_cap: 1.0 / 60 gives 16667 if
// the cap allows it, and a negative time gives 0.
int micros_of(double seconds) {
  const long m = std::lround(seconds * 1e6);
  return m < 0 ? 0 : (m > frame_micros_cap ? frame_micros_cap : static_cast<int>(m));
}

} // namespace

scripted_play::scripted_play(wormgame& g, playfield& surface, double frame_time)
    : g_(g), view_(std::make_unique<view_state>()), micros_(micros_of(frame_time)) {
  release_all();
  platform_seams().key_state = read_scripted_key;
  g_.surface = &surface;
}

scripted_play::~scripted_play() {
  platform_seams().key_state = nullptr;
  release_all();
}

void scripted_play::new_game(std::uint32_t seed) {
  g_.reset(seed);
  view_->camera.snaps = true;
  frames_ = 0;
}

void scripted_play::set_frame_time(double seconds) { micros_ = micros_of(seconds); }

// Codes outside 0..KEY41_MAX - 1 are ignored here and read as up in read_scripted_key.
void scripted_play::hold(int code, bool down) {
  if (code >= 0 && code < KEY41_MAX) scripted_keys[code] = down;
}

void scripted_play::release_all() {
  for (bool& k : scripted_keys) k = false;
}

bool scripted_play::frame(bool draw) {
  const look l = look_from_settings(settings_or_defaults());
  // The step runs first, so the sounds, the view and the drawing all work from the state it
  // leaves.
  g_.step(micros_, read_steering(next_input_frame()));
  play_step_sounds(g_, view_->camera);
  follow_game(*view_, l, g_, g_.frame_time);
  if (draw) draw_game(screen_buffer, l, *view_, g_, lines);
  ++frames_;
  return g_.running;
}

// Returns 0 at once if the game is not running. steer gets frames_, not n, so numbering continues
// across calls: after 100 frames, the next call starts at 100.
int scripted_play::play(int max_frames, bool draw, steering steer, void* context) {
  int n = 0;
  while (n < max_frames && g_.running) {
    if (steer) steer(*this, frames_, context);
    frame(draw);
    ++n;
  }
  return n;
}
