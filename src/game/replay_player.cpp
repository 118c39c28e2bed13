// The replay player: a fresh game of the recording's type, stepped frame by recorded frame as
// watching time comes due.
#include "game/replay_player.h"

#include <algorithm>
#include <utility>

#include "game/frame_time.h"
#include "game/game_modes.h"

replay_player::replay_player() = default;
replay_player::~replay_player() = default;

bool replay_player::load(game_recording recording, playfield& surface) {
  // A game of the same type is used again, as the main menu does: a reset makes it new.
  if (!game_ || game_->type != recording.header().type) {
    std::unique_ptr<wormgame> g = make_game(recording.header().type);
    if (!g) return false;
    game_ = std::move(g);
  }
  recording_ = std::move(recording);
  game_->surface = &surface;
  game_->rules = recording_.header().rules;
  game_->reset(recording_.header().seed);
  reader_ = std::make_unique<frame_reader>(recording_.frame_bytes());
  banked_micros_ = 0;
  speed_ = 1;
  paused_ = false;
  frame_ = 0;
  done_ = frames() == 0 || !read_next();
  return true;
}

bool replay_player::read_next() { return reader_->next(next_); }

int replay_player::advance(double real_seconds, frame_observer each_frame, void* context) {
  if (done_ || paused_ || !game_) return 0;
  banked_micros_ += std::max(real_seconds, 0.0) * 1e6 * speed_;
  int stepped = 0;
  while (!done_ && stepped < replay_frames_per_advance && banked_micros_ >= next_.micros) {
    if (!game_->running) { // the game ended, yet the recording goes on: not this game's
      done_ = true;
      break;
    }
    game_->update(seconds_from_micros(next_.micros), next_.input);
    banked_micros_ -= next_.micros;
    ++frame_;
    ++stepped;
    if (each_frame) each_frame(*game_, context);
    done_ = frame_ == frames() || !read_next(); // never past the frames the recording counts
  }
  if (done_) banked_micros_ = 0;
  return stepped;
}

void replay_player::set_speed(double factor) {
  speed_ = factor >= replay_slowest ? std::min(factor, replay_fastest) : replay_slowest; // NaN too
}

double replay_player::progress() const {
  if (done_) return 1;
  const std::uint32_t n = frames();
  return n ? static_cast<double>(frame_) / n : 0;
}
