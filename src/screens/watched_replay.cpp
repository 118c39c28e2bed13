// Watching with states kept on the way: the opening pass, the paced frames, seeking and the
// watcher's keys.
#include "screens/watched_replay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "game/wormgame.h"
#include "view/game_sounds.h"
#include "view/game_view.h"

namespace {

// Plays a recording for a watcher who may jump about in it. Opening runs it through once and saves
// a keyframe every spacing_ frames: the game, any ghost, the camera of every mode, the stars and
// the view's random numbers. Seeking restores a keyframe and plays on from there. Opening, paced
// watching, seeking and single steps all pass each frame through follow, so the view goes through
// the same changes however a frame is reached. follow updates cameras_ alone; its callers then
// copy the shown mode's camera into view_.
constexpr double loudest_speed = 2; // faster than this, the game's sounds would only chatter
// The watching's own numbers: the recording's seed, made different from the game's own first
// numbers (which come from the same seed).
constexpr std::uint32_t view_seed_mix = 0x9e3779b9u;

}  // namespace

watched_replay::watched_replay(replay_player& player, const look& l, std::uint32_t spacing,
                               std::size_t budget)
    : player_(player), view_(std::make_unique<view_state>()), spacing_(std::max(spacing, 1u)),
      budget_(budget) {
  // A camera mode the game does not know shows nothing worth watching: Revolving instead.
  mode_ = l.camera_mode >= 0 && l.camera_mode < camera_mode_count ? l.camera_mode : camera_revolving;
  for (int m = 0; m < camera_mode_count; ++m) {
    looks_[m] = l;
    looks_[m].camera_mode = m;
  }
  start_own_view(*view_, player_.header().seed ^ view_seed_mix);
  // The view in place before the first frame falls due.
  const wormgame& g = player_.game();
  // Every mode's camera is set up here, not just the shown one, so that a later switch finds it
  // already in place.
  for (int m = 0; m < camera_mode_count; ++m) {
    cameras_[m].snaps = true;
    follow_camera(cameras_[m], looks_[m], g, 0);
  }
  follow_sky(*view_, looks_[mode_], 0);
  view_->camera = cameras_[mode_];
  // This first keyframe is the start at frame 0. The lookups, open and the Home key rely on
  // keyframes_ never being empty and beginning with it.
  keep_keyframe();
}

void watched_replay::race(ghost& g) {
  ghost_ = &g;
  g.catch_up(player_.micros());
  // The constructor's keyframe was saved without a ghost, and restore would hand its blank ghost
  // point to the new one.
  if (keyframes_.size() == 1) { // the start, kept anew with the ghost in it
    kept_bytes_ -= bytes_of(keyframes_.front());
    keyframes_.clear();
    keep_keyframe();
  }
}

ghost_sight watched_replay::ghost_shown() const {
  ghost_sight s;
  if (!ghost_ || !ghost_->loaded()) return s;
  s.game = &ghost_->game();
  s.gone = ghost_->gone();
  s.hidden = ghost_hidden_;
  return s;
}

void watched_replay::follow(const wormgame& g, void* context) {
  auto& self = *static_cast<watched_replay*>(context);
  if (self.ghost_) self.ghost_->catch_up(self.player_.micros());
  // All modes follow every frame, so each camera depends on the frames played and not on when the
  // watcher switched to it.
  for (int m = 0; m < camera_mode_count; ++m)
    follow_camera(self.cameras_[m], self.looks_[m], g, g.frame_time);
  follow_sky(*self.view_, self.looks_[self.mode_], g.frame_time);
  // sounds_ is set only while advance runs, so the opening, seeks and single steps stay silent.
  if (self.sounds_ && self.player_.speed() <= loudest_speed)
    play_step_sounds(g, self.cameras_[self.mode_]);
  if (self.listener_)
    self.listener_(g, self.cameras_[self.mode_], self.player_.micros(), self.listener_context_);
}

replay_check watched_replay::open(opening_progress keep_going, void* context) {
  replay_check c;
  c.expected = player_.claimed();
  // Starts over from frame 0 and drops later keyframes, so that opening again does not append
  // frames out of order.
  restore(keyframes_.front());
  keyframes_.resize(1);
  kept_bytes_ = bytes_of(keyframes_.front());
  sounds_ = false;
  // At least 1, so that the share done never divides by zero for a recording without frames.
  const double total = player_.frames() > 0 ? player_.frames() : 1;
  std::uint32_t next_look = watch_opening_look_frames;
  bool interrupted = false;
  while (player_.step(follow, this)) {
    const std::uint32_t frame = player_.frame();
    // spacing_ is read anew each time because keep_keyframe may double it. The keyframes then
    // still lie at multiples of it: 0, 1024, 2048, 3072 thin to 0, 2048, and the next comes at
    // 4096.
    if (frame % spacing_ == 0 && !player_.done()) keep_keyframe();
    if (frame == next_look) {
      next_look += watch_opening_look_frames;
      if (keep_going && !keep_going(frame / total, context)) {
        interrupted = true;
        break;
      }
    }
  }
  c.frames = player_.frame();
  if (interrupted) {
    c.difference = replay_difference::interrupted;
  } else if (player_.differs_at() != 0) {
    c.difference = replay_difference::frame;
    c.differs_at = player_.differs_at();
  } else if (player_.frame() < player_.frames()) { // frames after the game's end
    c.difference = replay_difference::frame;
    // The first frame left unplayed: a game over after 500 of 510 recorded frames differs at 501.
    c.differs_at = player_.frame() + 1;
  }
  finish_replay_check(c, player_.game());
  // A pass cut short has not seen the whole recording, so it never counts as the same, whatever
  // the comparison above found.
  if (interrupted) c.same = false;
  restore(keyframes_.front());
  view_->camera = cameras_[mode_];
  return c;
}

void watched_replay::advance(double real_seconds, bool sounds) {
  sounds_ = sounds;
  player_.advance(real_seconds, follow, this);
  sounds_ = false;
  view_->camera = cameras_[mode_];
}

void watched_replay::keep_keyframe() {
  keyframe k;
  player_.save(k.point);
  if (ghost_) ghost_->save(k.ghost);
  for (int m = 0; m < camera_mode_count; ++m) k.cameras[m] = cameras_[m];
  const int active = active_star_count(looks_[mode_].stars);
  // Only the active stars are kept. The looks differ in camera mode alone, so their number is the
  // same whichever mode is shown.
  k.stars.assign(view_->stars.stars, view_->stars.stars + active);
  k.random = view_->random;
  k.sparkle = view_->sparkle;
  kept_bytes_ += bytes_of(k);
  keyframes_.push_back(std::move(k));
  // Two keyframes are always left alone, even over budget, since thinning them would leave only
  // the start.
  if (kept_bytes_ > budget_ && keyframes_.size() > 2) thin_keyframes();
}

void watched_replay::thin_keyframes() {
  // Keeps the ones at even places: the spacing doubles, and the first (the start) stays.
  std::size_t kept = 0;
  kept_bytes_ = 0;
  for (std::size_t i = 0; i < keyframes_.size(); i += 2) {
    // The first stays where it is; moving it onto itself could lose its stars.
    if (kept != i) keyframes_[kept] = std::move(keyframes_[i]);
    kept_bytes_ += bytes_of(keyframes_[kept]);
    ++kept;
  }
  keyframes_.resize(kept);
  spacing_ *= 2;
}

std::size_t watched_replay::bytes_of(const keyframe& k) const {
  // sizeof k already counts both game snapshots at full size, so that is exchanged for what
  // snapshot_bytes reports, and the stars' heap memory is added.
  return sizeof k + snapshot_bytes(k.point.game) - sizeof k.point.game +
         snapshot_bytes(k.ghost.game) - sizeof k.ghost.game + k.stars.capacity() * sizeof(point3);
}

void watched_replay::restore(const keyframe& k) {
  player_.restore(k.point);
  if (ghost_) ghost_->restore(k.ghost);
  for (int m = 0; m < camera_mode_count; ++m) cameras_[m] = k.cameras[m];
  std::copy(k.stars.begin(), k.stars.end(), view_->stars.stars);
  view_->random = k.random;
  view_->sparkle = k.sparkle;
  view_->camera = cameras_[mode_];
}

const watched_replay::keyframe& watched_replay::keyframe_at_or_before_frame(
    std::uint32_t frame) const {
  // Finds the first keyframe past the frame and steps back one: with 0, 1024 and 2048 kept, frame
  // 1500 gives 1024, and so does 1024 itself. This needs keyframes_ in rising order.
  auto after = std::upper_bound(keyframes_.begin(), keyframes_.end(), frame,
                                [](std::uint32_t f, const keyframe& k) { return f < k.point.frame; });
  return *std::prev(after); // the first is the start, at frame 0
}

const watched_replay::keyframe& watched_replay::keyframe_at_or_before_micros(
    std::int64_t micros) const {
  auto after = std::upper_bound(keyframes_.begin(), keyframes_.end(), micros,
                                [](std::int64_t t, const keyframe& k) { return t < k.point.micros; });
  return after == keyframes_.begin() ? keyframes_.front() : *std::prev(after);
}

void watched_replay::seek_frame(std::uint32_t frame) {
  // With a keyframe at 1024, going from frame 1500 to 1600 steps 100 frames on, while going to
  // 1400 restores 1024 and steps 376.
  const keyframe& k = keyframe_at_or_before_frame(frame);
  // On from where it stands when that is nearer than the state kept before it.
  if (player_.frame() > frame || player_.frame() < k.point.frame) restore(k);
  // step returns false once nothing more can be played, so a frame past the end stops there.
  while (player_.frame() < frame && player_.step(follow, this)) {
  }
  view_->camera = cameras_[mode_];
}

void watched_replay::seek_micros(std::int64_t micros) {
  const keyframe& k = keyframe_at_or_before_micros(micros);
  if (player_.micros() > micros || player_.frame() < k.point.frame) restore(k);
  player_.play_to(micros, follow, this);
  view_->camera = cameras_[mode_];
}

void watched_replay::press(watch_key k) {
  const std::int64_t now = player_.micros();
  const std::int64_t total = player_.total_micros();
  switch (k) {
    case watch_key::pause:
      player_.set_paused(!player_.paused());
      break;
    case watch_key::slower:
      player_.set_speed(player_.speed() / 2);
      break;
    case watch_key::faster:
      player_.set_speed(player_.speed() * 2);
      break;
    case watch_key::back:
      seek_micros(std::max<std::int64_t>(now - watch_jump_micros, 0));
      break;
    case watch_key::forward:
      seek_micros(std::min(now + watch_jump_micros, total));
      break;
    case watch_key::home:
      seek_frame(0);
      break;
    case watch_key::end:
      seek_micros(std::max<std::int64_t>(total - watch_end_lead_micros, 0));
      break;
    case watch_key::step_forward:
      player_.set_paused(true);
      player_.step(follow, this);
      view_->camera = cameras_[mode_];
      break;
    case watch_key::step_back:
      player_.set_paused(true);
      // The frame number is unsigned: at 0, subtracting one would wrap round to a huge frame and
      // seek to the end.
      if (player_.frame() > 0) seek_frame(player_.frame() - 1);
      break;
    case watch_key::camera:
      mode_ = (mode_ + 1) % camera_mode_count;
      view_->camera = cameras_[mode_];
      break;
    case watch_key::ghost:
      ghost_hidden_ = !ghost_hidden_;
      break;
  }
}

namespace {

// "1:23", or with hours "1:02:03", of whole seconds.
void append_time(std::int64_t micros, bool hours, char* out, std::size_t size) {
  // Negative times read as 0, and the division cuts: 83999999 microseconds give 83 s, "1:23".
  const std::int64_t seconds = micros > 0 ? micros / 1000000 : 0;
  if (hours)
    std::snprintf(out, size, "%" PRId64 ":%02d:%02d", seconds / 3600,
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  else
    std::snprintf(out, size, "%" PRId64 ":%02d", seconds / 60, static_cast<int>(seconds % 60));
}

}  // namespace

void format_watch_time(std::int64_t at_micros, std::int64_t total_micros, char* out,
                       std::size_t size) {
  // The longer time decides for both, so that they share one form: "0:01:23 / 1:02:03".
  const bool hours = std::max(at_micros, total_micros) >= 3600 * std::int64_t{1000000};
  char at[32], total[32];
  append_time(at_micros, hours, at, sizeof at);
  append_time(total_micros, hours, total, sizeof total);
  std::snprintf(out, size, "%s / %s", at, total);
}
