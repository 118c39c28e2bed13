// game_settings: defaults, reading and writing "morli.cfg", and values that would index outside
// the tables the game reads them into.
#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>
#include <string>

#include "common/temp_dir.h"
#include "game/recording.h"
#include "screens/steering_keys.h"
#include "settings/game_settings.h"

namespace {
using game_settings_test = in_temp_dir;

// Exercises the object that holds the game's options. Constructing it reads the [game] section of
// morli.cfg and fills in defaults for missing keys; destroying it writes the keys listed here. A
// test therefore has to write its file before it constructs the object, and has to let the object
// go before it checks what was written. Values that would index outside a table are corrected
// while loading, and the last test covers code that asks for settings while no object exists.
const char* const all_keys[] = {"key_left",   "key_right",     "key_up",      "key_down",
                                "joystick",   "autorestart",   "cameramode",  "smoothing",
                                "trackingangle", "detaillevel", "vismode",    "antialias",
                                "stars",      "starspeed",     "sound",       "windowed"};

void expect_defaults(const game_settings& s) {
  EXPECT_EQ(s.key_left, KEY_LEFT);
  EXPECT_EQ(s.key_right, KEY_RIGHT);
  EXPECT_EQ(s.key_up, KEY_UP);
  EXPECT_EQ(s.key_down, KEY_DOWN);
  EXPECT_FALSE(s.joystick);
  EXPECT_FALSE(s.autorestart);
  EXPECT_FALSE(s.antialias);
  EXPECT_FALSE(s.windowed);
  EXPECT_EQ(s.cameramode, 0);
  EXPECT_EQ(s.smoothing, 0);
  EXPECT_EQ(s.trackingangle, 1);
  EXPECT_EQ(s.detaillevel, 2);
  EXPECT_EQ(s.vismode, 0);
  EXPECT_EQ(s.stars, 0);
  EXPECT_EQ(s.starspeed, 0);
  EXPECT_EQ(s.sound, 2) << "Normal";
}

TEST_F(game_settings_test, first_start_uses_defaults_and_writes_every_key) {
  {
    game_settings s;
    expect_defaults(s);
  }
  // Paired by position with all_keys, starting with the scancodes of the four arrow keys. The
  // assertion below compares only the lengths, so a new key must take the same place in both
  // lists.
  const std::string expected[] = {"82", "83", "84", "85", "0", "0", "0", "0",
                                  "1",  "2",  "0",  "0",  "0", "0", "2", "0"};
  static_assert(std::size(expected) == std::size(all_keys));
  for (std::size_t i = 0; i < std::size(all_keys); i++)
    EXPECT_EQ(stored("morli.cfg", "game", all_keys[i]), expected[i]) << all_keys[i];
}

// A file of one line each, and the member it sets as the settings read it.
struct setting_row {
  const char* line;
  int game_settings::*member;
  int expected;
};
template <std::size_t N>
void expect_each_read_as(const setting_row (&rows)[N]) {
  for (const setting_row& r : rows) {
    std::ofstream("morli.cfg", std::ios::binary) << "[game]\n" << r.line << "\n";
    game_settings s;
    EXPECT_EQ(s.*r.member, r.expected) << r.line;
    s.file = nullptr; // the next row starts from its own file
  }
}

// The file a first start writes, line by line, against each setting's stated default: every key
// it holds is here, and nothing here is missing from it. The two texts, "surfacekey" and
// "lastname", start empty, and an empty value is not written at all.
TEST_F(game_settings_test, the_file_a_first_start_writes_holds_every_default) {
  { game_settings s; }
  const std::pair<std::string, std::string> defaults[] = {
      {"key_left", "82"},      {"key_right", "83"},   {"key_up", "84"},       {"key_down", "85"},
      {"joystick", "0"},       {"autorestart", "0"},  {"cameramode", "0"},    {"smoothing", "0"},
      {"trackingangle", "1"},  {"detaillevel", "2"},  {"vismode", "0"},       {"antialias", "0"},
      {"stars", "0"},          {"starspeed", "0"},    {"sound", "2"},         {"windowed", "0"},
      {"scale", "0"},          {"maxfps", "120"},     {"surface", "0"},       {"gametype", "0"},
      {"ghost", "0"},
  };
  std::map<std::string, std::string> written;
  std::istringstream text(read_file("morli.cfg"));
  std::string section;
  for (std::string line; std::getline(text, line);) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line;
      continue;
    }
    ASSERT_EQ(section, "[game]") << "a first start writes only its settings: " << line;
    const std::size_t equals = line.find(" = ");
    ASSERT_NE(equals, std::string::npos) << line;
    const std::string value = line.substr(equals + 3);
    EXPECT_TRUE(written.emplace(line.substr(0, equals), value).second) << "twice: " << line;
  }
  for (const auto& [key, value] : defaults) {
    const auto found = written.find(key);
    if (found == written.end()) {
      ADD_FAILURE() << key << " is not written";
      continue;
    }
    EXPECT_EQ(found->second, value) << key;
    written.erase(found);
  }
  for (const auto& [key, value] : written) ADD_FAILURE() << "no stated default for " << key << " = " << value;
}

// Each ranged number at its highest and lowest, and one past them (which falls back to its default).
TEST_F(game_settings_test, each_ranged_setting_takes_its_ends_and_refuses_one_past_them) {
  const setting_row rows[] = {
      {"scale = 8", &game_settings::scale, 8},
      {"scale = 9", &game_settings::scale, 0},
      {"scale = 1", &game_settings::scale, 1},
      {"scale = -1", &game_settings::scale, 0},
      {"maxfps = 999", &game_settings::maxfps, 999},
      {"maxfps = 0", &game_settings::maxfps, 0},
      {"maxfps = -1", &game_settings::maxfps, 120},
      {"surface = 255", &game_settings::surface, 255},
      {"surface = 256", &game_settings::surface, 0},
      {"surface = -1", &game_settings::surface, 0},
      {"gametype = 2", &game_settings::gametype, 2},
      {"gametype = 3", &game_settings::gametype, 0},
      {"gametype = -1", &game_settings::gametype, 0},
      {"trackingangle = 3", &game_settings::trackingangle, 3},
      {"trackingangle = 0", &game_settings::trackingangle, 0},
      {"stars = 4", &game_settings::stars, 4},
      {"stars = 3", &game_settings::stars, 3},
      {"detaillevel = 4", &game_settings::detaillevel, 4},
      {"sound = 0", &game_settings::sound, 0},
      {"key_down = 113", &game_settings::key_down, 113},
      {"key_down = 0", &game_settings::key_down, 0},
      {"key_down = -1", &game_settings::key_down, KEY_DOWN},
  };
  expect_each_read_as(rows);
}

// The texts the file keeps: the name last entered holds 43 characters, the surface's key 63.
TEST_F(game_settings_test, the_texts_are_kept_to_their_length_and_no_further) {
  struct row {
    const char* key;
    std::size_t written, kept;
  };
  const row rows[] = {
      {"lastname", 42, 42}, {"lastname", 43, 43}, {"lastname", 44, 43},
      {"surfacekey", 62, 62}, {"surfacekey", 63, 63}, {"surfacekey", 64, 63},
  };
  for (const row& r : rows) {
    const std::string text(r.written, 'n');
    write_file("morli.cfg", std::string("[game]\n") + r.key + " = " + text + "\n");
    game_settings s;
    const char* held = std::string(r.key) == "lastname" ? s.lastname : s.surfacekey;
    EXPECT_EQ(std::string(held), text.substr(0, r.kept)) << r.key << ", " << r.written;
    s.file = nullptr;
  }
}

TEST_F(game_settings_test, file_values_are_read_and_written_back) {
  write_file("morli.cfg",
             "[game]\nkey_left = 1\nkey_right = 4\nkey_up = 103\nkey_down = 75\njoystick = 1\n"
             "autorestart = 7\ncameramode = 2\nsmoothing = 4\ntrackingangle = 3\n"
             "detaillevel = 0\nvismode = 1\nantialias = 1\nstars = 4\nstarspeed = 3\n"
             "sound = 0\nwindowed = 1\n[sphere]\nname0 = Ann\nscore0 = 12\n");
  {
    game_settings s;
    EXPECT_EQ(s.key_left, 1);
    EXPECT_EQ(s.key_right, 4);
    EXPECT_EQ(s.key_up, 103);
    EXPECT_EQ(s.key_down, 75);
    EXPECT_TRUE(s.joystick);
    EXPECT_TRUE(s.autorestart);
    EXPECT_EQ(s.cameramode, 2);
    EXPECT_EQ(s.smoothing, 4);
    EXPECT_EQ(s.trackingangle, 3);
    EXPECT_EQ(s.detaillevel, 0);
    EXPECT_EQ(s.vismode, 1);
    EXPECT_TRUE(s.antialias);
    EXPECT_EQ(s.stars, 4);
    EXPECT_EQ(s.starspeed, 3);
    EXPECT_TRUE(s.windowed);
    EXPECT_EQ(s.sound, 0);
    // Changed after loading, so the 2 found in the file shows that the destructor writes the
    // current members. autorestart was stored as 7 but is held as a bool, and so comes back as 1.
    s.stars = 2;
  }
  EXPECT_EQ(stored("morli.cfg", "game", "stars"), "2");
  EXPECT_EQ(stored("morli.cfg", "game", "autorestart"), "1");
  EXPECT_EQ(stored("morli.cfg", "game", "key_up"), "103");
  EXPECT_EQ(stored("morli.cfg", "game", "sound"), "0");
  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "Ann") << "the score sections survive";
}

TEST_F(game_settings_test, a_file_with_only_the_look_starts_with_dots) {
  write_file("morli.cfg", "[game]\nvismode = 1\n");
  game_settings s;
  EXPECT_EQ(s.vismode, 1);
  // vismode is the one value that came from the file. Putting it back to 0 lets expect_defaults
  // check that all the other fields kept their defaults.
  s.vismode = 0;
  expect_defaults(s);
}

TEST_F(game_settings_test, values_that_would_index_outside_a_table_are_made_safe) {
  const setting_row rows[] = {
      {"key_left = 115", &game_settings::key_left, KEY_LEFT},
      {"key_right = -4", &game_settings::key_right, KEY_RIGHT},
      {"key_up = 200000", &game_settings::key_up, KEY_UP},
      {"key_down = 114", &game_settings::key_down, 114},
      {"trackingangle = 4", &game_settings::trackingangle, 1},
      {"trackingangle = -1", &game_settings::trackingangle, 1},
      {"stars = 5", &game_settings::stars, 4},
      {"stars = -2", &game_settings::stars, 0},
      {"detaillevel = 5", &game_settings::detaillevel, 5}, // density 16, a real level
      {"detaillevel = 6", &game_settings::detaillevel, 5},
      {"detaillevel = -9", &game_settings::detaillevel, 0},
      {"sound = 3", &game_settings::sound, 3},
      {"sound = 4", &game_settings::sound, 2},
      {"sound = -1", &game_settings::sound, 2},
      {"ghost = 2", &game_settings::ghost, ghost_table_best},
      {"ghost = 3", &game_settings::ghost, ghost_off},
      {"ghost = -1", &game_settings::ghost, ghost_off},
      // Recordings are bounded by 6 hours at the highest frame limit: none beyond it is taken.
      {"maxfps = 1000", &game_settings::maxfps, recording_fastest_frame_rate},
      {"maxfps = 1001", &game_settings::maxfps, 120},
      // Out-of-list values that have a meaning of their own stay.
      {"vismode = 7", &game_settings::vismode, 7},
      {"cameramode = -3", &game_settings::cameramode, -3},
      {"starspeed = 9", &game_settings::starspeed, 9},
  };
  expect_each_read_as(rows);
}

TEST_F(game_settings_test, garbage_reads_as_the_library_reads_it_and_stays_safe) {
  write_file("morli.cfg",
             "[game]\nkey_left = left\nstars = lots\ndetaillevel =\n= 3\n[[[\nvismode\n"
             "trackingangle = 99999999999999999999\n\x01\x02\xff\n");
  game_settings s;
  EXPECT_EQ(s.key_left, 0) << "the library reads a word as 0, a valid (empty) key";
  EXPECT_EQ(s.stars, 0);
  EXPECT_EQ(s.detaillevel, 2) << "an empty value counts as missing";
  EXPECT_EQ(s.trackingangle, 1);
  EXPECT_EQ(s.vismode, 0);
}
// Readers such as the steering read settings before the settings object exists (static
// initialisation, tests). Such a reader once kept its own copy of the settings, loaded from "morli.cfg" on first
// use and written back at exit over whatever the options had saved since.
TEST_F(game_settings_test, readers_before_the_settings_object_take_defaults_and_leave_the_file_alone) {
  GTEST_FLAG_SET(death_test_style, "fast"); // the child must share this test's folder
  write_file("morli.cfg", "[game]\ndetaillevel = 4\nvismode = 1\nkey_left = 1\n");
  EXPECT_EXIT(
      {
        game_settings* const saved = settings;
        settings = nullptr;
        const bool defaults = settings_or_defaults().detaillevel == 2; // "Medium"
        read_steering(input_frame());
        settings = saved;
        // What the options menu writes later on; a stale copy would overwrite it at exit.
        write_file("morli.cfg", "[game]\ndetaillevel = 3\n");
        std::exit(defaults ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(stored("morli.cfg", "game", "detaillevel"), "3");
  EXPECT_EQ(stored("morli.cfg", "game", "vismode"), "<absent>");
}
}  // namespace
