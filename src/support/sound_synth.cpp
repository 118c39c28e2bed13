// The effects' recipes: each builds its wave shape, then one finishing pass fades its edges and
// scales it to its loudness.
#include "support/sound_synth.h"

#include <cmath>
#include <vector>

#include "geometry/pi.h"

namespace {

constexpr double two_pi = 2 * pi;

int samples(double seconds) { return static_cast<int>(seconds * sound_rate + 0.5); }

// Lengths in seconds, and how loud each sound is against sound_peak: the menu sounds stay
// soft, since they are heard far more often than anything else.
struct recipe {
  double seconds;
  double loudness;
};
constexpr recipe recipes[sound_count] = {
    {0.14, 0.8},  // catch
    {0.16, 0.8},  // hunt catch
    {0.95, 1.0},  // death: the sparks fade over one second
    {0.54, 0.75}, // fanfare
    {0.03, 0.3},  // tick
    {0.05, 0.5},  // click
};

constexpr double fade_in_seconds = 0.003;  // long enough to hide the step into the sound
constexpr double fade_out_seconds = 0.008;

// A tone with a little of its second and third harmonic: rounder than a bare sine.
double tone(double phase, double second, double third) {
  return std::sin(phase) + second * std::sin(2 * phase) + third * std::sin(3 * phase);
}

// A decaying note from `start` for `count` samples, added into wave.
void add_note(std::vector<double>& wave, int start, int count, double pitch, double decay) {
  const int fade = samples(fade_out_seconds);
  for (int i = 0; i < count && start + i < static_cast<int>(wave.size()); i++) {
    const double t = static_cast<double>(i) / sound_rate;
    double env = std::exp(-t / decay);
    if (count - i < fade) env *= static_cast<double>(count - i) / fade; // notes join without a step
    wave[start + i] += env * tone(two_pi * pitch * t, 0.3, 0.1);
  }
}

void catch_wave(std::vector<double>& wave, double pitch) {
  for (int i = 0; i < static_cast<int>(wave.size()); i++) {
    const double t = static_cast<double>(i) / sound_rate;
    wave[i] = std::exp(-t / 0.045) * tone(two_pi * pitch * t, 0.25, 0);
  }
}

// Two quick notes a fourth apart, hollow (odd harmonics): unlike the single catch note.
void hunt_catch_wave(std::vector<double>& wave) {
  const int half = static_cast<int>(wave.size()) / 2;
  for (int i = 0; i < static_cast<int>(wave.size()); i++) {
    const bool second = i >= half;
    const double t = static_cast<double>(second ? i - half : i) / sound_rate;
    const double pitch = second ? 1320 : 990;
    double env = std::exp(-t / 0.05);
    const int left = (second ? static_cast<int>(wave.size()) : half) - i;
    if (left < samples(fade_out_seconds)) env *= static_cast<double>(left) / samples(fade_out_seconds);
    const double phase = two_pi * pitch * t;
    wave[i] = env * (std::sin(phase) + 0.3 * std::sin(3 * phase));
  }
}

// Low-passed noise whose cutoff falls from 2.5 kHz to 80 Hz, over a sine gliding from 180 Hz
// down to 45 Hz; the whole dies away as the sparks fade.
void death_wave(std::vector<double>& wave) {
  const int n = static_cast<int>(wave.size());
  std::uint32_t seed = 0x2545F491u;
  double low = 0, glide_phase = 0;
  for (int i = 0; i < n; i++) {
    const double u = static_cast<double>(i) / n;
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / (1 << 23) - 1;
    const double cutoff = 2500 * std::pow(80.0 / 2500, u);
    const double a = 1 - std::exp(-two_pi * cutoff / sound_rate);
    low += a * (noise - low);
    // A narrower band is quieter: bring it back up so the fall is heard as pitch, not fading.
    const double noise_part = low / std::sqrt(a);
    glide_phase += two_pi * 180 * std::pow(0.25, u) / sound_rate;
    wave[i] = std::exp(-3 * u) * (0.7 * noise_part + 0.5 * std::sin(glide_phase));
  }
}

// Rising notes of a major chord, the last one held.
void fanfare_wave(std::vector<double>& wave) {
  const double pitches[] = {784, 1047, 1319, 1568}; // G5 C6 E6 G6
  const int step = samples(0.085);
  for (int k = 0; k < 3; k++) add_note(wave, k * step, step, pitches[k], 0.12);
  add_note(wave, 3 * step, static_cast<int>(wave.size()) - 3 * step, pitches[3], 0.2);
}

void blip_wave(std::vector<double>& wave, double pitch, double decay, double second) {
  for (int i = 0; i < static_cast<int>(wave.size()); i++) {
    const double t = static_cast<double>(i) / sound_rate;
    wave[i] = std::exp(-t / decay) * tone(two_pi * pitch * t, second, 0);
  }
}

// Fades both ends to exactly 0 and scales the loudest point to loudness * sound_peak.
void finish(const std::vector<double>& wave, double loudness, std::int16_t* out) {
  const int n = static_cast<int>(wave.size());
  const int fade_in = samples(fade_in_seconds);
  const int fade_out = samples(fade_out_seconds);
  std::vector<double> faded(wave);
  for (int i = 0; i < n; i++) {
    if (i < fade_in) faded[i] *= 0.5 - 0.5 * std::cos(pi * i / fade_in);
    const int from_end = n - 1 - i;
    if (from_end < fade_out) faded[i] *= 0.5 - 0.5 * std::cos(pi * from_end / fade_out);
  }
  double top = 0;
  for (double v : faded) top = std::fmax(top, std::fabs(v));
  const double gain = top > 0 ? loudness * sound_peak / top : 0;
  for (int i = 0; i < n; i++) out[i] = static_cast<std::int16_t>(std::lrint(faded[i] * gain));
}

}  // namespace

int sound_length(sound_id id) {
  if (id < 0 || id >= sound_count) return 0;
  return samples(recipes[id].seconds);
}

void synthesise_catch(std::int16_t* out, int length, double pitch) {
  std::vector<double> wave(length > 0 ? length : 0);
  catch_wave(wave, pitch);
  finish(wave, recipes[sound_catch].loudness, out);
}

void synthesise_sound(sound_id id, std::int16_t* out) {
  const int n = sound_length(id);
  if (n == 0) return;
  if (id == sound_catch) return synthesise_catch(out, n, catch_base_pitch);
  std::vector<double> wave(n, 0.0);
  switch (id) {
    case sound_hunt_catch: hunt_catch_wave(wave); break;
    case sound_death: death_wave(wave); break;
    case sound_fanfare: fanfare_wave(wave); break;
    case sound_tick: blip_wave(wave, 2200, 0.006, 0); break;
    case sound_click: blip_wave(wave, 1100, 0.012, 0.5); break;
    default: break;
  }
  finish(wave, recipes[id].loudness, out);
}

double catch_pitch(int value) {
  constexpr int lowest_value = 14;
  constexpr double values_per_octave = 28;
  constexpr double octaves_at_most = 1.5; // higher gets shrill
  const double octaves =
      std::fmax(0, std::fmin(octaves_at_most, (value - lowest_value) / values_per_octave));
  return catch_base_pitch * std::exp2(octaves);
}
