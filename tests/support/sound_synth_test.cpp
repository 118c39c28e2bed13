// The synthesised sounds: length, level, silent ends and pitch, as a table; the catch's pitch
// rising with the piece's value; the death burst falling.
#include "support/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <vector>

namespace {

// Measures synthesised samples in memory, without playing them. A buffer is sized by sound_length
// before synthesis fills it, then helpers reduce a half-open range of it to one number: a peak, a
// strongest frequency or a crossing rate. The table test checks two-note sounds with one row per
// note, and the remaining tests compare sounds, or parts of one sound, with each other.
std::vector<std::int16_t> make(sound_id id) {
  std::vector<std::int16_t> out(sound_length(id));
  synthesise_sound(id, out.data());
  return out;
}

// The strongest frequency (50 Hz to 5 kHz, 5 Hz steps) of out[from, to), by a direct DFT.
double main_pitch(const std::vector<std::int16_t>& out, int from, int to) {
  // Power is never negative, so starting at -1 makes 50 Hz the answer for silence or an empty
  // range.
  double best = 0, best_power = -1;
  for (double f = 50; f <= 5000; f += 5) {
    // The rotation for one sample; multiplying by it repeatedly saves a sine and cosine per
    // sample.
    const std::complex<double> turn = std::polar(1.0, -2 * M_PI * f / sound_rate);
    std::complex<double> phase = 1, sum = 0;
    // Phase starts at 1 wherever the range begins, which is harmless because only the magnitude of
    // the sum is used.
    for (int i = from; i < to; i++, phase *= turn) sum += phase * static_cast<double>(out[i]);
    if (std::norm(sum) > best_power) best_power = std::norm(sum), best = f;
  }
  return best;
}

int peak(const std::vector<std::int16_t>& out, int from, int to) {
  int top = 0;
  // Widening to int first lets -32768 become 32768, which 16 bits cannot hold.
  for (int i = from; i < to; i++) top = std::max(top, std::abs(static_cast<int>(out[i])));
  return top;
}

// Sign changes per second in out[from, to): twice the pitch of a clean tone.
double crossings_per_second(const std::vector<std::int16_t>& out, int from, int to) {
  int n = 0;
  // Zero counts as non-negative and a step onto zero is not counted: 3, -2, 4 gives 2, but -3, 0,
  // 0 gives 0.
  for (int i = from + 1; i < to; i++) n += (out[i - 1] < 0) != (out[i] < 0) && out[i] != 0;
  return n * static_cast<double>(sound_rate) / (to - from);
}

// A pitch of 0 turns the pitch check off for that row; other pitches must lie within the 50 to
// 5000 Hz that main_pitch searches.
struct sound_case {
  sound_id id;
  const char* name;
  double shortest, longest; // seconds
  double from, to;          // the part whose pitch is checked, as fractions of the length
  double pitch;             // Hz
};

// The windows of the two hunt catch rows stop at 0.45 and resume at 0.52, keeping the change of
// note out of both measurements.
const sound_case cases[] = {
    {sound_catch, "catch", 0.08, 0.2, 0.05, 0.6, catch_base_pitch},
    {sound_hunt_catch, "hunt catch, first note", 0.1, 0.25, 0.02, 0.45, 990},
    {sound_hunt_catch, "hunt catch, second note", 0.1, 0.25, 0.52, 0.95, 1320},
    {sound_fanfare, "fanfare, first note", 0.3, 0.8, 0.0, 0.15, 784},
    {sound_fanfare, "fanfare, held last note", 0.3, 0.8, 0.55, 0.95, 1568},
    {sound_tick, "tick", 0.01, 0.05, 0, 1, 2200},
    {sound_click, "click", 0.02, 0.08, 0, 1, 1100},
    {sound_death, "death", 0.8, 1.0, 0, 0, 0}, // pitch: see the falling-burst test
};

}  // namespace

TEST(sound_synth, every_sound_has_its_length_level_silent_ends_and_pitch) {
  const int fade_in = sound_rate / 1000; // the first millisecond rises from silence
  for (const sound_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::int16_t> out = make(c.id);
    const int n = static_cast<int>(out.size());
    EXPECT_GE(n, c.shortest * sound_rate);
    EXPECT_LE(n, c.longest * sound_rate);
    // Must stop the test here: a shorter buffer would make the fade ranges below overlap or start
    // before index 0.
    ASSERT_GT(n, 2 * fade_in);
    const int top = peak(out, 0, n);
    EXPECT_LE(top, sound_peak) << "headroom below 32767: nothing clips";
    EXPECT_GE(top, sound_peak / 4) << "loud enough to be heard";
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 0);
    EXPECT_LT(peak(out, 0, fade_in), top / 2) << "fades in";
    EXPECT_LT(peak(out, n - fade_in, n), top / 2) << "fades out";
    if (c.pitch > 0) {
      // Fractions are cut down to whole samples: 0.05 and 0.6 of 2001 samples give the range 100
      // to 1200.
      const double found = main_pitch(out, static_cast<int>(c.from * n), static_cast<int>(c.to * n));
      EXPECT_NEAR(found, c.pitch, c.pitch * 0.03);
    }
  }
  EXPECT_EQ(sound_length(sound_count), 0) << "no sound beyond the list";
}

TEST(sound_synth, the_menu_sounds_are_the_softest) {
  const int tick = peak(make(sound_tick), 0, sound_length(sound_tick));
  const int click = peak(make(sound_click), 0, sound_length(sound_click));
  EXPECT_LT(tick, click);
  // Being louder than the click also puts these above the tick, since tick < click was checked
  // first.
  for (sound_id id : {sound_catch, sound_hunt_catch, sound_death, sound_fanfare})
    EXPECT_LT(click, peak(make(id), 0, sound_length(id))) << id;
}

TEST(sound_synth, the_catch_rises_with_the_value) {
  // -50 and 500 probe the limits at both ends; the values between must give strictly rising
  // pitches.
  const int values[] = {-50, 14, 20, 28, 35, 42, 60, 500};
  double last_pitch = 0, last_found = 0;
  for (int v : values) {
    const double pitch = catch_pitch(v);
    EXPECT_GE(pitch, catch_base_pitch) << v;
    EXPECT_LE(pitch, catch_base_pitch * 2.9) << v << ": not shrill";
    // 14 is left out because its predecessor -50 may share the base pitch, and 500 because it may
    // share a ceiling with 60.
    if (v > 14 && v <= 60) {
      EXPECT_GT(pitch, last_pitch) << v;
    }
    std::vector<std::int16_t> out(sound_length(sound_catch));
    synthesise_catch(out.data(), static_cast<int>(out.size()), pitch);
    const double found = main_pitch(out, 0, static_cast<int>(out.size()) * 6 / 10);
    // The extra 5 Hz is one step of main_pitch's search grid.
    EXPECT_NEAR(found, pitch, pitch * 0.03 + 5) << v;
    if (v > 14 && v <= 60) {
      EXPECT_GT(found, last_found) << v;
    }
    last_pitch = pitch;
    last_found = found;
  }
  EXPECT_DOUBLE_EQ(catch_pitch(14), catch_base_pitch);
  EXPECT_DOUBLE_EQ(catch_pitch(42), 2 * catch_base_pitch) << "one octave over the standing pieces";
}

TEST(sound_synth, the_death_burst_falls_in_pitch_and_dies_away) {
  const std::vector<std::int16_t> out = make(sound_death);
  const int n = static_cast<int>(out.size());
  const int tenth = n / 10;
  // With 1000 samples the three windows are 50-200, 400-600 and 800-1000; rates per second stay
  // comparable although the lengths differ.
  const double early = crossings_per_second(out, tenth / 2, 2 * tenth);
  const double middle = crossings_per_second(out, 4 * tenth, 6 * tenth);
  const double late = crossings_per_second(out, 8 * tenth, n);
  EXPECT_GT(early, 1.5 * middle);
  EXPECT_GT(middle, 1.5 * late);
  // For a clean tone, 1000 crossings per second would be 500 Hz.
  EXPECT_GT(early, 1000) << "a noisy burst, not a low hum";
  EXPECT_GT(peak(out, 0, 2 * tenth), 3 * peak(out, 8 * tenth, n));
}
