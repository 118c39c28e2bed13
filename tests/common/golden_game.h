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
