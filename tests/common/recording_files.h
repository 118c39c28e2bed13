// Recording files made to order for tests: a good file taken apart into its header, its claimed
// end and its frames, changed, and written again whole (sealed by its checksum as the game seals
// it), or its bytes changed without sealing them again, as damage does.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/golden_game.h"
#include "game/recording.h"

using recording_bytes = std::vector<std::uint8_t>;

struct recording_parts {
  recording_header header;
  recording_outcome outcome;
  recording_bytes frames;
};

inline recording_parts parts_of(const recording_bytes& file) {
  const read_recording_result r = read_recording(file.data(), file.size());
  EXPECT_TRUE(r.ok) << r.reason;
  return {r.recording.header(), r.outcome, r.recording.frame_bytes()};
}

// The parts written as the game writes a file (recording_format, sealed).
inline recording_bytes file_of(const recording_parts& p) {
  game_recording r;
  r.adopt(p.header, p.frames, p.outcome.frames);
  return r.file_bytes(p.outcome);
}

// A golden game's file with `change` made to its parts, sealed again.
template <class change_fn>
recording_bytes golden_changed(const char* name, change_fn change) {
  recording_parts p = parts_of(golden_bytes(name));
  change(p);
  return file_of(p);
}

// The file checksum at the end worked out again, after bytes were changed on purpose.
inline recording_bytes resealed(recording_bytes b) {
  if (b.size() < 4) return b;
  const auto crc =
      static_cast<std::uint32_t>(crc32(0L, b.data(), static_cast<uInt>(b.size() - 4)));
  for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  return b;
}

// Where frame `n` (from 1) begins in a recording's frames.
inline std::size_t frame_offset(const recording_bytes& frames, int n) {
  std::size_t at = 0;
  for (int frame = 1; frame < n; ++frame) {
    const std::uint8_t flags = frames[at++];
    for (std::uint8_t follows : {std::uint8_t{0x80}, std::uint8_t{0x40}})
      if (flags & follows)
        while (frames[at++] & 0x80) {
        }
    ++at; // the check byte
  }
  return at;
}

// The check byte of frame `n` (from 1) changed, as a desync would leave it.
inline void change_frame_check(recording_bytes& frames, int n) {
  std::size_t at = frame_offset(frames, n);
  const std::uint8_t flags = frames[at++];
  for (std::uint8_t follows : {std::uint8_t{0x80}, std::uint8_t{0x40}})
    if (flags & follows)
      while (frames[at++] & 0x80) {
      }
  frames[at] ^= 0x5a;
}

// A file of the corpus of released versions (tests/recordings/VERSION/NAME.replay).
inline recording_bytes corpus_bytes(const char* version, const char* name) {
  std::ifstream in(std::string(MORLI_RECORDINGS_DIR) + "/" + version + "/" + name + ".replay",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
