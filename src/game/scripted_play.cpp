// The scripted frame driver: fixed frame clock, key states from a table, no display.
#include "game/scripted_play.h"

#include "frame/globals.h"
#include "game/game.h"
#include "platform/keys.h"

namespace {

// The game is driven through program-wide hooks: the key reader, the frame clock and current_game,
// replaced on construction and put back on destruction. The reader is a plain function with no
// object to ask, so the key states live in this one shared table.
bool scripted_keys[KEY41_MAX];

bool read_scripted_key(int code) { return code >= 0 && code < KEY41_MAX && scripted_keys[code]; }

} // namespace

scripted_play::scripted_play(game& g, playfield& surface, double frame_time)
    : g_(g), previous_game_(current_game) {
  release_all();
  set_key_state_reader(read_scripted_key);
  set_fixed_frame_time(frame_time);
  g_.surface = &surface;
  current_game = &g_;
}

scripted_play::~scripted_play() {
  set_key_state_reader(nullptr);
  set_frame_clock(nullptr, 0);
  release_all();
  current_game = previous_game_;
}

void scripted_play::new_game() {
  current_game = &g_;
  g_.reset();
  timer_start();
  // play runs no frame while this is false.
  g_.running = true;
  frames_ = 0;
}

void scripted_play::hold(int code, bool down) {
  if (code >= 0 && code < KEY41_MAX) scripted_keys[code] = down;
}

void scripted_play::release_all() {
  for (bool& k : scripted_keys) k = false;
}

bool scripted_play::frame(bool draw) {
  g_.update();
  if (draw) g_.draw();
  ++frames_;
  return g_.running;
}

int scripted_play::play(int max_frames, bool draw, steering steer, void* context) {
  int n = 0;
  while (n < max_frames && g_.running) {
    // The steering function gets the count since new_game, not n: a second play call after 100
    // frames starts at 100.
    if (steer) steer(*this, frames_, context);
    frame(draw);
    ++n;
  }
  return n;
}
