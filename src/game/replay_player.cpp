// The replay player: a fresh game of the recording's type, stepped frame by recorded frame as
// watching time comes due, each frame checked against the recording's check of it.
#include "game/replay_player.h"

#include <algorithm>
#include <utility>

#include "game/frame_time.h"
#include "game/game_modes.h"

replay_player::replay_player() = default;
replay_player::~replay_player() = default;

bool replay_player::load(game_recording recording, playfield& surface,
                         const recording_outcome& claimed) {
  // A game of the same type is used again, as the main menu does: a reset makes it new.
  if (!game_ || game_->type != recording.header().type) {
    std::unique_ptr<wormgame> g = make_game(recording.header().type);
    if (!g) return false;
    game_ = std::move(g);
  }
  recording_ = std::move(recording);
  claimed_ = claimed;
  game_->surface = &surface;
  game_->rules = recording_.header().rules;
  game_->reset(recording_.header().seed);
  total_micros_ = 0;
  frame_reader all(recording_.frame_bytes());
  recorded_frame f;
  for (std::uint32_t n = 0; n < frames() && all.next(f); ++n) total_micros_ += f.micros;
  reader_ = frame_reader(recording_.frame_bytes());
  banked_micros_ = 0;
  speed_ = 1;
  paused_ = false;
  frame_ = 0;
  micros_ = 0;
  differs_at_ = 0;
  done_ = frames() == 0 || !read_next();
  return true;
}

bool replay_player::read_next() { return reader_.next(next_); }

void replay_player::step_next(frame_observer each_frame, void* context) {
  if (!game_->running) { // the game ended, yet the recording goes on: not this game's
    done_ = true;
    return;
  }
  game_->update(seconds_from_micros(next_.micros), next_.input);
  micros_ += next_.micros;
  ++frame_;
  if (each_frame) each_frame(*game_, context);
  if (game_->frame_check() != next_.check) { // no further than where it parts from the game
    differs_at_ = frame_;
    done_ = true;
    return;
  }
  done_ = frame_ == frames() || !read_next(); // never past the frames the recording counts
}

int replay_player::advance(double real_seconds, frame_observer each_frame, void* context) {
  if (done_ || paused_ || !game_) return 0;
  banked_micros_ += std::max(real_seconds, 0.0) * 1e6 * speed_;
  int stepped = 0;
  while (!done_ && stepped < replay_frames_per_advance && banked_micros_ >= next_.micros) {
    banked_micros_ -= next_.micros;
    step_next(each_frame, context);
    ++stepped;
  }
  if (done_) banked_micros_ = 0;
  return stepped;
}

bool replay_player::step(frame_observer each_frame, void* context) {
  if (done_ || !game_) return false;
  step_next(each_frame, context);
  banked_micros_ = 0;
  return true;
}

int replay_player::play_to(std::int64_t micros, frame_observer each_frame, void* context) {
  int stepped = 0;
  while (game_ && !done_ && micros_ + next_.micros <= micros) {
    step_next(each_frame, context);
    ++stepped;
  }
  if (stepped) banked_micros_ = 0;
  return stepped;
}

void replay_player::save(replay_point& p) const {
  p.frame = frame_;
  p.micros = micros_;
  p.done = done_;
  p.differs_at = differs_at_;
  p.reader = reader_;
  p.next = next_;
  save_game(*game_, p.game);
}

void replay_player::restore(const replay_point& p) {
  frame_ = p.frame;
  micros_ = p.micros;
  done_ = p.done;
  differs_at_ = p.differs_at;
  reader_ = p.reader;
  next_ = p.next;
  restore_game(*game_, p.game);
  banked_micros_ = 0;
}

void replay_player::set_speed(double factor) {
  speed_ = factor >= replay_slowest ? std::min(factor, replay_fastest) : replay_slowest; // NaN too
}

double replay_player::progress() const {
  if (done_) return 1;
  const std::uint32_t n = frames();
  return n ? static_cast<double>(frame_) / n : 0;
}
