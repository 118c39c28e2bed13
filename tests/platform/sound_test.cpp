// The sound edge by sample number: what a sample holds is the caller's wave in the library's
// unsigned form, out-of-range and empty numbers play nothing, and a new wave replaces the old.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/allegro_env.h"
#include "platform/sound.h"
#include "platform/test_seams.h"

namespace {

// One call as it reached the play_sample seam. The sample is kept as a pointer, not a copy, so
// look at it only while that sample is still loaded.
struct heard_sample {
  const SAMPLE* sample;
  int volume, pan, rate;
};
std::vector<heard_sample> heard;
void record(const SAMPLE* sample, int volume, int pan, int rate) {
  heard.push_back({sample, volume, pan, rate});
}

class sound_edge : public ::testing::Test {
 protected:
  // The recorder goes in last, after heard is emptied, so each test counts only the sounds it
  // plays itself.
  void SetUp() override {
    init_allegro_for_tests();
    start_sound(default_sound_level);
    heard.clear();
    platform_seams().play_sample = record;
  }
  void TearDown() override {
    platform_seams().play_sample = nullptr;
    set_sound_level(default_sound_level);
    stop_sound(); // leaves no numbered sample behind for the next test program's recorder
  }
};

TEST_F(sound_edge, a_sample_holds_the_wave_as_the_library_wants_it) {
  // Zero, its two neighbours and both ends of the signed range. The stored form is the value plus
  // 0x8000 in 16 bits: -1 is 0xffff and becomes 0x7fff, -32768 becomes 0.
  const std::int16_t wave[] = {0, 1, -1, 32767, -32768};
  ASSERT_TRUE(set_sound_sample(3, wave, 5, 11025));
  const SAMPLE* s = sound_sample(3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->bits, 16);
  EXPECT_EQ(s->stereo, 0);
  EXPECT_EQ(s->freq, 11025);
  // The length counts samples, not bytes (5, not 10). The assertion also keeps the loop below from
  // reading past a shorter buffer.
  ASSERT_EQ(s->len, 5UL);
  const auto* data = static_cast<const std::uint16_t*>(s->data);
  const std::uint16_t expected[] = {0x8000, 0x8001, 0x7fff, 0xffff, 0x0000};
  for (int i = 0; i < 5; i++) EXPECT_EQ(data[i], expected[i]) << i;

  play_sound(3, 1500, 20);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].sample, s);
  EXPECT_EQ(heard[0].volume, sound_volume(default_sound_level));
  EXPECT_EQ(heard[0].pan, 20);
  EXPECT_EQ(heard[0].rate, 1500);
}

TEST_F(sound_edge, numbers_outside_the_table_or_never_filled_play_nothing) {
  const std::int16_t wave[] = {100, -100};
  EXPECT_FALSE(set_sound_sample(-1, wave, 2, 22050));
  // The maximum is itself one past the last valid number, so this and -1 sit just outside either
  // end.
  EXPECT_FALSE(set_sound_sample(max_sound_samples, wave, 2, 22050));
  EXPECT_EQ(sound_sample(-1), nullptr);
  EXPECT_EQ(sound_sample(max_sound_samples), nullptr);
  play_sound(-1);
  play_sound(max_sound_samples);
  play_sound(max_sound_samples - 1); // in range, never given a wave
  EXPECT_TRUE(heard.empty());
}

TEST_F(sound_edge, a_new_wave_replaces_the_old_and_the_level_off_silences_it) {
  const std::int16_t first[] = {1, 2, 3};
  const std::int16_t second[] = {7};
  ASSERT_TRUE(set_sound_sample(0, first, 3, 22050));
  ASSERT_TRUE(set_sound_sample(0, second, 1, 22050));
  ASSERT_EQ(sound_sample(0)->len, 1UL);
  // 7 + 0x8000 = 0x8007. With the length of 1 this shows that nothing of the longer first wave
  // remains.
  EXPECT_EQ(static_cast<const std::uint16_t*>(sound_sample(0)->data)[0], 0x8007);

  set_sound_level(0);
  play_sound(0);
  EXPECT_TRUE(heard.empty()) << "Off plays nothing";
  // The sample is not set again: the level silences playing but leaves the wave loaded.
  set_sound_level(3);
  play_sound(0);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].volume, sound_volume(3));
}

} // namespace
