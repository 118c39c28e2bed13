// Fuzzes the settings load from "morli.cfg": every setting in range, a save and a reload agree,
// and a settings save keeps the high scores that share the file.
#include <cstring>

#include "fuzz_support.h"
#include "platform/keys.h"
#include "scores/highscore_table.h"
#include "scores/score_book.h"
#include "settings/game_settings.h"

namespace {

// Plain copy of the settings, compared as raw bytes after a save and a reload. A field added here
// must also be filled in values_of, or it stays zero on both sides and its check proves nothing.
struct settings_values {
  int keys[4], cameramode, smoothing, trackingangle, detaillevel, vismode, stars, starspeed;
  bool joystick, autorestart, antialias, windowed;
};

settings_values values_of(const game_settings& s) {
  settings_values v;
  // Zeroes any padding as well as the fields, since memcmp looks at every byte.
  std::memset(&v, 0, sizeof v);
  v.keys[0] = s.key_left, v.keys[1] = s.key_right, v.keys[2] = s.key_up, v.keys[3] = s.key_down;
  v.cameramode = s.cameramode, v.smoothing = s.smoothing, v.trackingangle = s.trackingangle;
  v.detaillevel = s.detaillevel, v.vismode = s.vismode, v.stars = s.stars;
  v.starspeed = s.starspeed, v.joystick = s.joystick, v.autorestart = s.autorestart;
  v.antialias = s.antialias, v.windowed = s.windowed;
  return v;
}

// Compares name, score, play time and time in each place, but not the entry's recording.
bool same_tables(const score_tables& a, const score_tables& b) {
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p) {
      const highscore_entry &x = a[t][p], &y = b[t][p];
      if (std::strcmp(x.name, y.name) != 0 || x.score != y.score || x.playtime != y.playtime || x.time != y.time)
        return false;
    }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_set_up();
  fuzz_write_file(config_file_name(), data, size);
  static score_book before({"sphere"}), after({"sphere"});
  // Read before any game_settings exists, so these are the scores of the raw input.
  before.load();

  // Declared outside the block because it must outlive s, whose destructor has to save before
  // again reads the file.
  settings_values first;
  {
    game_settings s; // reads "morli.cfg"; its end writes every setting back
    for (int key : {s.key_left, s.key_right, s.key_up, s.key_down}) FUZZ_CHECK(key >= 0 && key < KEY41_MAX);
    FUZZ_CHECK(s.trackingangle >= 0 && s.trackingangle <= 3);
    FUZZ_CHECK(s.stars >= 0 && s.stars <= 4);
    FUZZ_CHECK(s.detaillevel >= 0 && s.detaillevel <= 5);
    first = values_of(s);
  }
  game_settings again;
  settings_values second = values_of(again);
  FUZZ_CHECK(std::memcmp(&first, &second, sizeof first) == 0);

  // Here again is still alive, so the file holds what the end of s wrote.
  after.load();
  FUZZ_CHECK(same_tables(*before.tables("sphere"), *after.tables("sphere")));
  return 0;
}
