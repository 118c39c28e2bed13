// The game base class: a new game, the base step, the state's hash.
#include "game/game.h"

#include "game/state_hash.h"
#include "playfields/playfield.h"
#include "support/version.h"

// Rules, surface and type are not reset but copied into the recording's header, so they must be
// set before this call.
void game::reset(std::uint32_t new_seed) {
  seed = new_seed;
  random.seed(new_seed);
  play_time = 0;
  frame_time = 0;
  score = 0;
  events = step_events{};
  running = true;
  recording_header header;
  header.rules = rules;
  header.version = game_version;
  header.surface = surface && surface->key ? surface->key : "";
  header.type = type;
  header.seed = new_seed;
  recording.begin(header);
}

// Clears the last step's events, so a mode calls this before it notes its own.
void game::update(double dt, const steering_input&) {
  events = step_events{};
  frame_time = dt;
  play_time += dt;
}

void game::hash_state(state_hash& h, bool whole) const {
  h.add(type);
  h.add(score);
  h.add(play_time);
  h.add(frame_time);
  h.add(running);
  h.add(random.index());
  if (whole) {
    h.add(seed);
    h.add_bytes(random.words(), sizeof(std::uint32_t) * mt_generator::state_size);
  } else if (random.index() < mt_generator::state_size) {
    h.add(random.words()[random.index()]);
  }
}

std::uint64_t game::checksum() const {
  state_hash h;
  hash_state(h, true);
  return h.value();
}

std::uint8_t game::frame_check() const {
  state_hash h;
  hash_state(h, false);
  return static_cast<std::uint8_t>(h.value());
}

void game::step(int micros, const steering_input& input) {
  // The step runs before the frame is added, so the check byte describes the state after the
  // frame, and a replay must compare it at that same point.
  update(seconds_from_micros(micros), input);
  recording.add_frame(micros, input, frame_check());
}
