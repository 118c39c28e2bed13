// The golden games (tests/game/golden/) as test material: their files, and their games played
// again by the step as the frame loop steps, so that each ends recorded anew as it was played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "game/recording.h"
#include "playfields/catalog.h"
#include "support/version.h"

inline std::string golden_path(const char* name) {
  return std::string(MORLI_GOLDEN_DIR) + "/" + name + ".replay";
}

inline std::vector<std::uint8_t> golden_bytes(const char* name) {
  std::ifstream in(golden_path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The golden game's file read as a recording, as a file of it is read.
inline read_recording_result golden_recording(const char* name) {
  const std::vector<std::uint8_t> bytes = golden_bytes(name);
  return read_recording(bytes.data(), bytes.size());
}

// The same frames as r's, but for frame `at`'s (from 1) check, whose `bits` are flipped: a
// recording that parts from the game it shows after that frame.
inline game_recording with_check_changed(const game_recording& r, std::uint32_t at,
                                         std::uint8_t bits) {
  game_recording changed;
  changed.begin(r.header());
  frame_reader reader(r.frame_bytes());
  for (recorded_frame f; reader.next(f);)
    changed.add_frame(f.micros, f.input, changed.frame_count() + 1 == at ? f.check ^ bits : f.check);
  return changed;
}

// The golden game's frames stepped through game::step on its surface (the catalog must be up).
// After `max_frames` frames the game stops there, still running, as a paused game would.
inline std::unique_ptr<wormgame> golden_game(const char* name, std::uint32_t max_frames = ~0u) {
  const std::vector<std::uint8_t> bytes = golden_bytes(name);
  const read_recording_result r = read_recording(bytes.data(), bytes.size());
  EXPECT_TRUE(r.ok) << name << ": " << r.reason;
  std::unique_ptr<wormgame> g = make_game(r.recording.header().type);
  g->surface = surface_with_key(r.recording.header().surface.c_str());
  EXPECT_NE(g->surface, nullptr) << name;
  g->reset(r.recording.header().seed);
  frame_reader frames(r.recording.frame_bytes());
  recorded_frame f;
  for (std::uint32_t n = 0; n < max_frames && frames.next(f); ++n) g->step(f.micros, f.input);
  return g;
}

// Tests of the golden crash: Traditional on the Sphere at 60 frames a second (7.1 s, three
// catches, then the worm into its trail and a second of sparks), read from its file.
class golden_crash_test : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    file = golden_recording("traditional-sphere-crash");
    ASSERT_TRUE(file.ok) << file.reason;
    sphere = surface_with_key("sphere");
    ASSERT_NE(sphere, nullptr);
  }
  read_recording_result file;
  playfield* sphere = nullptr;
};
