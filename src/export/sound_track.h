// An export's sound: the game's effects mixed into one stereo track at the "Normal" level, each
// starting at the sample its step happened at, as the sound edge would have played it.
#pragma once

#include <cstdint>
#include <vector>

#include "view/game_sounds.h"

constexpr int track_rate = 48000; // samples per second (Opus takes no other rate)
constexpr int track_channels = 2;

class sound_track {
 public:
  sound_track(); // makes every effect once
  sound_track(const sound_track&) = delete;
  sound_track& operator=(const sound_track&) = delete;

  // Starts s at sample `at` of the track (before the samples rendered so far: the part still to
  // come is heard; earlier than the track's start: the part after it).
  void start(const step_sound& s, std::int64_t at);

  // The next `count` stereo samples (left, right, left, ...) into out, from -1 to 1.
  void render(float* out, int count);

  std::int64_t position() const { return position_; } // samples rendered so far
  int playing() const { return static_cast<int>(voices_.size()); }

 private:
  struct voice {
    const std::vector<std::int16_t>* wave;
    std::int64_t start; // its first sample, on the track
    double step;        // its samples per track sample
    float left, right;  // gains
  };
  std::vector<std::int16_t> waves_[sound_count];
  std::vector<voice> voices_; // kept reserved: starting a sound allocates nothing
  std::int64_t position_ = 0;
};

// The gains of a sound at the edge's volume `volume` (0-255) and pan (0 left .. 255 right): the
// far side fades as the sound moves over, the near side stays whole.
void pan_gains(int volume, int pan, float& left, float& right);

// The track sample of a time in microseconds since the track's start (rounded).
std::int64_t track_sample_at(std::int64_t micros);
