// Shared set-up for the game tests: library, settings, colour map, and a flat test surface.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/allegro_env.h"
#include "frame/globals.h"
#include "game/game.h"
#include "game/worm.h"
#include "geometry/random.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"

// The plane z = 0 with its normal up: every step and distance can be worked out by hand.
class flat_plane : public playfield {
 public:
  flat_plane() {
    name = "Flat";
    key = nullptr;
  }
  void project(point3& pos, point3& normal, point3&) override {
    pos.z = 0;
    normal = {0, 0, 1};
  }
  void random_point(mt_generator&, point3& pos, point3& normal, point3&) override {
    pos = {0, 0, 0};
    normal = {0, 0, 1};
  }
  // Always the origin, heading along +x.
  void place_random(mt_generator& random, point3& pos, point3& dir, point3& normal,
                    point3& params) override {
    random_point(random, pos, normal, params);
    dir = {1, 0, 0};
  }
};

// A colour map where the brighter index wins, as the game's own map does for its ramps.
inline void install_test_colour_map() {
  static COLOR_MAP map;
  for (int a = 0; a < PAL_SIZE; ++a)
    for (int b = 0; b < PAL_SIZE; ++b) map.data[a][b] = static_cast<unsigned char>(a > b ? a : b);
  color_map = &map;
}

class game_test : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    install_test_colour_map();
    if (!settings) settings = new game_settings();
    // Only the fields the game reads; the settings object may own more than plain values.
    settings->key_left = KEY_LEFT;
    settings->key_right = KEY_RIGHT;
    settings->key_up = KEY_UP;
    settings->key_down = KEY_DOWN;
    settings->joystick = false;
    settings->antialias = false;
    settings->cameramode = 0;
    settings->smoothing = 0;
    settings->trackingangle = 1;
    settings->stars = 0;
    settings->vismode = 0;
    settings->detaillevel = 0;
    clear_to_color(screen_buffer, 0);
  }
  void TearDown() override { current_game = nullptr; }

  // A frame of play handed to the worm or the piece on surface s, with the test's own numbers.
  play_frame frame_on(playfield& s, double frame_time, double play_time = 0) {
    return play_frame{s, frame_time, play_time, random};
  }
  mt_generator random;
};

inline bool finite(point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The length of the kept trail: segments tail+1 .. head.
inline double kept_length(const worm& w) {
  double sum = 0;
  for (int i = w.head; i != w.tail; i = trail_index(i - 1)) sum += w.trail[i].seg;
  return sum;
}

template <class mode>
std::unique_ptr<mode> make_game() {
  return std::make_unique<mode>(); // a few megabytes: never on the stack
}
