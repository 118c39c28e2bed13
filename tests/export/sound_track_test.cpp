// The mixed track: a sound starts on its sample, at the Normal level, panned, at its rate; one
// begun before the track is heard from where it rings; sounds add up and stay within full
// scale; ended voices go.
#include "export/sound_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Rendering moves the track on, so a second call returns the samples after those of the first. The
// channels are interleaved, left at 2i and right at 2i + 1.
std::vector<float> rendered(sound_track& t, int count) {
  std::vector<float> out(static_cast<std::size_t>(count) * track_channels);
  t.render(out.data(), count);
  return out;
}

std::vector<std::int16_t> wave_of(sound_id id) {
  std::vector<std::int16_t> w(sound_length(id));
  synthesise_sound(id, w.data());
  return w;
}

// The wave's value at track sample n of a sound at `rate` thousandths, read as the mixer reads.
double wave_at(const std::vector<std::int16_t>& w, int n, int rate) {
  // Track samples become wave samples by the ratio of the two rates, then by the sound's own rate:
  // 1500 reads half as far again. The value lies on a straight line between two neighbours, so n
  // must stay short of the wave's last sample.
  const double at = n * static_cast<double>(sound_rate) / track_rate * rate / 1000;
  const std::size_t k = static_cast<std::size_t>(at);
  return (w[k] + (w[k + 1] - w[k]) * (at - k)) / 32768.0;
}

}  // namespace

TEST(sound_track, pan_keeps_the_near_side_whole) {
  struct pan_case {
    int pan;
    float left, right;
  };
  // Only the far side fades: pan 64 keeps the left at 1 and gives the right 2 * 64 / 255, about
  // 0.5, while the centre keeps both whole.
  const pan_case cases[] = {{0, 1, 0}, {128, 1, 1}, {255, 0, 1}, {64, 1, 128 / 255.0f}};
  for (const pan_case& c : cases) {
    float l, r;
    pan_gains(255, c.pan, l, r);
    EXPECT_NEAR(l, c.left, 0.01) << c.pan;
    EXPECT_NEAR(r, c.right, 0.01) << c.pan;
  }
  float l, r;
  // The level scales the near side too, here to 150 / 255.
  pan_gains(150, 0, l, r);
  EXPECT_NEAR(l, 150 / 255.0, 1e-6);
}

TEST(sound_track, a_sound_starts_on_its_sample_at_the_normal_level) {
  sound_track t;
  const std::vector<std::int16_t> w = wave_of(sound_death);
  const int at = 1000;
  t.start(step_sound{sound_death, 1000, 0}, at); // all left
  const std::vector<float> out = rendered(t, 3000);
  const double level = sound_volume(default_sound_level) / 255.0;
  for (int i = 0; i < at; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  // A silent wave would match a silent track, so the loudest sample is kept to prove that
  // something was heard.
  double biggest = 0;
  for (int i = at; i < 3000; ++i) {
    ASSERT_NEAR(out[2 * i], wave_at(w, i - at, 1000) * level, 1e-4) << i;
    ASSERT_EQ(out[2 * i + 1], 0.0f) << i;
    biggest = std::max(biggest, std::fabs(static_cast<double>(out[2 * i])));
  }
  EXPECT_GT(biggest, 0.01); // heard
  EXPECT_EQ(t.position(), 3000);
}

TEST(sound_track, a_higher_rate_reads_the_wave_faster) {
  sound_track t;
  const std::vector<std::int16_t> w = wave_of(sound_catch);
  t.start(step_sound{sound_catch, 1500, 128}, 0);
  const std::vector<float> out = rendered(t, 2000);
  const double level = sound_volume(default_sound_level) / 255.0;
  for (int i = 0; i < 2000; ++i) ASSERT_NEAR(out[2 * i + 1], wave_at(w, i, 1500) * level, 1e-4);
}

TEST(sound_track, one_begun_before_the_track_is_heard_from_where_it_rings) {
  sound_track early, late;
  // By track sample 0 this sound has already run 500 samples. The late one is rendered for 500
  // first, which brings both to the same point in the wave, so the next 1000 must match exactly.
  early.start(step_sound{sound_death, 1000, 128}, -500);
  late.start(step_sound{sound_death, 1000, 128}, 0);
  const std::vector<float> skipped = rendered(late, 500);
  (void)skipped;
  const std::vector<float> a = rendered(early, 1000), b = rendered(late, 1000);
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << i;
}

TEST(sound_track, sounds_add_up_within_full_scale_and_ended_ones_go) {
  sound_track t;
  for (int i = 0; i < 8; ++i) t.start(step_sound{sound_death, 1000, 128}, 0);
  const std::vector<float> out = rendered(t, 4000);
  float biggest = 0;
  for (float s : out) {
    ASSERT_LE(std::fabs(s), 1.0f);
    biggest = std::max(biggest, std::fabs(s));
  }
  // The peak must be exactly 1: less would mean the voices were not summed up to the limit, more
  // that the sum was not held.
  EXPECT_EQ(biggest, 1.0f); // eight at once clip
  EXPECT_EQ(t.playing(), 8);
  // The wave's length in track samples, with 10 to spare for the division rounding down. The 4000
  // already rendered come on top, so every voice has run out.
  rendered(t, sound_length(sound_death) * track_rate / sound_rate + 10);
  EXPECT_EQ(t.playing(), 0);
}

TEST(sound_track, track_samples_of_times_round_to_the_nearest) {
  EXPECT_EQ(track_sample_at(0), 0);
  EXPECT_EQ(track_sample_at(1000000), track_rate);
  EXPECT_EQ(track_sample_at(10), 0);  // 0.48 samples
  EXPECT_EQ(track_sample_at(11), 1);  // 0.528
  // Rounding goes to the nearest below zero as well: adding a half to -0.528 and cutting the
  // fraction off would give 0.
  EXPECT_EQ(track_sample_at(-11), -1);
}
