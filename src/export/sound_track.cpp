// The mixer: every voice read with linear steps at its rate, summed, held inside full scale.
#include "export/sound_track.h"

#include <algorithm>
#include <cmath>

#include "platform/sound.h"

namespace {

// Each effect is synthesised once into waves_; start() adds a voice pointing at one of them, and
// render() sums the voices block by block as position_ advances. Those pointers need waves_ to
// stay unresized after construction. A voice's place is computed from position_ and its own start,
// so block lengths don't alter the sound.
constexpr std::size_t voices_reserved = 64;
constexpr float full_scale = 32768.0f;

}  // namespace

// At pan 64 the left gain stays 1 and the right is 2 * 64 / 255, about 0.5, both times the volume.
void pan_gains(int volume, int pan, float& left, float& right) {
  const float v = std::clamp(volume, 0, 255) / 255.0f;
  const int p = std::clamp(pan, 0, 255);
  left = v * std::min(1.0f, 2.0f * (255 - p) / 255.0f);
  right = v * std::min(1.0f, 2.0f * p / 255.0f);
}

std::int64_t track_sample_at(std::int64_t micros) {
  // Rounded half away from zero, for times before the start too.
  const std::int64_t scaled = micros * track_rate;
  // Division truncates toward zero, so the magnitude is rounded: -11 micros scales to -528000 and
  // gives -1.
  return scaled >= 0 ? (scaled + 500000) / 1000000 : -((-scaled + 500000) / 1000000);
}

sound_track::sound_track() {
  for (int id = 0; id < sound_count; ++id) {
    waves_[id].resize(sound_length(static_cast<sound_id>(id)));
    synthesise_sound(static_cast<sound_id>(id), waves_[id].data());
  }
  voices_.reserve(voices_reserved);
}

void sound_track::start(const step_sound& s, std::int64_t at) {
  // An empty wave must not become a voice: size() - 1 in render() would wrap round.
  if (s.id < 0 || s.id >= sound_count || waves_[s.id].empty() || s.rate <= 0) return;
  voice v;
  v.wave = &waves_[s.id];
  v.start = at;
  // A rate of 1000 is natural speed; 500 halves the step and doubles the length.
  v.step = static_cast<double>(sound_rate) / track_rate * s.rate / 1000.0;
  pan_gains(sound_volume(default_sound_level), s.pan, v.left, v.right);
  voices_.push_back(v);
}

void sound_track::render(float* out, int count) {
  std::fill(out, out + static_cast<std::size_t>(count) * track_channels, 0.0f);
  for (const voice& v : voices_) {
    const std::vector<std::int16_t>& w = *v.wave;
    const double last = static_cast<double>(w.size() - 1);
    for (int i = 0; i < count; ++i) {
      const std::int64_t n = position_ + i - v.start;
      if (n < 0) continue;
      const double at = n * v.step;
      // Stopping short of the last sample keeps k + 1 inside the wave.
      if (at >= last) break;
      const std::size_t k = static_cast<std::size_t>(at);
      const double f = at - static_cast<double>(k);
      const float s = static_cast<float>((w[k] + (w[k + 1] - w[k]) * f) / full_scale);
      out[2 * i] += s * v.left;
      out[2 * i + 1] += s * v.right;
    }
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(count) * track_channels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  position_ += count;
  // Voices that have ended go.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [this](const voice& v) {
                                 return (position_ - v.start) * v.step >=
                                        static_cast<double>(v.wave->size() - 1);
                               }),
                voices_.end());
}
