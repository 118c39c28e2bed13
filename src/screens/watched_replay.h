// A recording being watched: its replay, the view that follows it (with every camera mode at
// once, so that the watcher may switch between them) and states kept on the way, so that the
// watcher can go to any frame and see it exactly as watching straight through to it shows it:
// the same game, the same camera, the same sky.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ghost.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "geometry/camera.h"
#include "view/ghost_picture.h"
#include "view/look.h"
#include "view/view_state.h"

constexpr std::int64_t watch_jump_micros = 10000000; // Up and Down: 10 s back and on
constexpr std::int64_t watch_end_lead_micros = 3000000; // End: 3 s before the end
// A state is kept every this many frames at first (8.5 s at 120 a second); when the states kept
// pass watch_keyframe_budget, every other one goes and the spacing doubles.
constexpr std::uint32_t watch_keyframe_frames = 1024;
constexpr std::size_t watch_keyframe_budget = std::size_t{64} << 20;
// The opening asks whether to go on every this many frames (some milliseconds).
constexpr std::uint32_t watch_opening_look_frames = 1024;

// What the watcher asks for with a key.
enum class watch_key {
  pause,        // Space: pauses, or goes on
  slower,       // Left: half the speed
  faster,       // Right: twice the speed
  back,         // Up: 10 s back
  forward,      // Down: 10 s on
  home,         // Home: the start
  end,          // End: 3 s before the end
  step_forward, // ".": one frame on, paused
  step_back,    // ",": one frame back, paused
  camera,       // C: the next camera mode, for this watching only
  ghost,        // H: the ghost of a raced game hidden, or shown again
};

class watched_replay {
 public:
  // Watches `player` (loaded, at its first frame) in the look `l`, through a view of its own
  // whose numbers all come from the recording's seed. States are kept every `spacing` frames
  // while they fit in `budget` bytes.
  watched_replay(replay_player& player, const look& l,
                 std::uint32_t spacing = watch_keyframe_frames,
                 std::size_t budget = watch_keyframe_budget);
  watched_replay(const watched_replay&) = delete;
  watched_replay& operator=(const watched_replay&) = delete;

  // Shows `g`, the ghost the recorded game raced (at its first frame), beside it from now on:
  // stepped to the recording's play time after every frame, kept with the states, so that it
  // stands wherever a seek lands as watching straight through puts it. Before open().
  void race(ghost& g);
  // What the view draws of the ghost: none without one.
  ghost_sight ghost_shown() const;

  // Plays the whole recording once with the view following and keeps states on the way; checks
  // every frame against the recording and the end against the one its header claims, as
  // check_recording does. `keep_going`, when given, is asked every watch_opening_look_frames
  // frames with the share done (0..1): false stops the opening (interrupted). Back at the first
  // frame afterwards.
  using opening_progress = bool (*)(double done, void* context);
  replay_check open(opening_progress keep_going = nullptr, void* context = nullptr);

  // Watching time passes (replay_player::advance), the view following every frame; with
  // `sounds` the game's sounds play too, unless it runs faster than twice the speed.
  void advance(double real_seconds, bool sounds);

  // What a key does (watch_key). Going to a time lands on the last frame that ends at it or
  // before, within the recording: past either end stays at that end.
  void press(watch_key k);
  void seek_frame(std::uint32_t frame);
  void seek_micros(std::int64_t micros);

  // Told after every frame the watching steps, once its view has followed it: the game, the
  // camera shown and the time the frame ends at (what an export hears). None when null.
  using step_listener = void (*)(const wormgame& g, const camera_rig& camera,
                                 std::int64_t micros, void* context);
  void listen(step_listener listener, void* context) {
    listener_ = listener;
    listener_context_ = context;
  }

  const replay_player& player() const { return player_; }
  const wormgame& game() const { return player_.game(); }
  const view_state& view() const { return *view_; }
  const look& shown_look() const { return looks_[mode_]; } // the look with the camera mode shown
  int camera_mode() const { return mode_; }
  // Every frame played: the recording is over, as straight watching ends it.
  bool at_end() const { return player_.done() && player_.differs_at() == 0; }

  // The states kept: how many, every how many frames, and their memory in bytes.
  std::size_t keyframe_count() const { return keyframes_.size(); }
  std::uint32_t keyframe_spacing() const { return spacing_; }
  std::size_t keyframe_bytes() const { return kept_bytes_; }

 private:
  struct keyframe {
    replay_point point;
    replay_point ghost; // the raced ghost's, when there is one
    camera_rig cameras[camera_mode_count];
    std::vector<point3> stars; // the active ones
    mt_generator random;
    std::uint32_t sparkle = 0;
  };

  static void follow(const wormgame& g, void* context);
  void keep_keyframe();
  void thin_keyframes();
  void restore(const keyframe& k);
  const keyframe& keyframe_at_or_before_frame(std::uint32_t frame) const;
  const keyframe& keyframe_at_or_before_micros(std::int64_t micros) const;
  std::size_t bytes_of(const keyframe& k) const;

  replay_player& player_;
  look looks_[camera_mode_count]; // the watcher's look in each camera mode
  int mode_ = camera_revolving;
  std::unique_ptr<view_state> view_; // large: never on the stack
  camera_rig cameras_[camera_mode_count]; // following the game in each mode
  bool sounds_ = false;
  ghost* ghost_ = nullptr; // the ghost the recorded game raced, when its file is there
  bool ghost_hidden_ = false;
  step_listener listener_ = nullptr;
  void* listener_context_ = nullptr;
  std::vector<keyframe> keyframes_; // keyframes_[i] after frame i * spacing_
  std::uint32_t spacing_;
  std::size_t budget_;
  std::size_t kept_bytes_ = 0;
};

// The time line's text for a position and a length in recorded microseconds: "1:23 / 5:00",
// whole seconds (cut, not rounded), hours when there are any ("1:02:03"); into out.
void format_watch_time(std::int64_t at_micros, std::int64_t total_micros, char* out,
                       std::size_t size);
