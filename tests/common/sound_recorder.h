// Records every sound the game starts, through the seam over the library's play_sample, with
// the samples made as at start-up. One recorder at a time.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/allegro_env.h"
#include "view/game_sounds.h"
#include "platform/test_seams.h"

struct played_sound {
  sound_id id;
  int volume;
  int pan;
  int rate;
};

class sound_recorder {
 public:
  explicit sound_recorder(int level = default_sound_level) {
    init_allegro_for_tests();
    start_game_sounds(level); // no device under the tests' system: the seam is the only way out
    current() = this;
    platform_seams().play_sample = record;
  }
  ~sound_recorder() {
    platform_seams().play_sample = nullptr;
    set_sound_level(default_sound_level);
    current() = nullptr;
  }
  sound_recorder(const sound_recorder&) = delete;
  sound_recorder& operator=(const sound_recorder&) = delete;

  int count(sound_id id) const {
    int n = 0;
    for (const played_sound& p : sounds) n += p.id == id;
    return n;
  }

  std::vector<played_sound> sounds;

 private:
  static sound_recorder*& current() {
    static sound_recorder* r = nullptr;
    return r;
  }
  static void record(const SAMPLE* sample, int volume, int pan, int rate) {
    for (int id = 0; id < sound_count; id++)
      if (sound_sample(id) == sample) {
        current()->sounds.push_back({static_cast<sound_id>(id), volume, pan, rate});
        return;
      }
    ADD_FAILURE() << "a sample that is none of the game's sounds was played";
  }
};
