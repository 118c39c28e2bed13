// A recorded game: what it was played on and every frame as the step took it, kept compact so
// that a whole game can be replayed by the step alone and checked against how it ended.
//
// The file, all numbers little-endian:
//   "MORLIREC"                 magic, 8 bytes
//   u16 format                 recording_format
//   str version                the game's version that played it (u8 length, then the bytes)
//   str surface                the surface's key
//   u8 type                    game type
//   u32 seed                   the game's random seed
//   u8 finished                1 when the game ended, 0 when it was left unfinished
//   u32 frames, i32 score, f64 play time, u64 checksum    how it ended (the whole state's hash)
//   u32 length                 bytes of frames that follow
//   frames                     one after another, each:
//     u8 flags: bit 0-3 Turn left, Turn right, Accelerate, Fast turn held; bit 4 the joystick
//        steers; bit 5 a joystick button held; bit 6 the stick's position changed (it follows);
//        bit 7 the frame time changed (its change follows)
//     [varint] frame time in microseconds minus the previous frame's (zigzag), when bit 7
//     [varint] the stick's position -128..128 (zigzag), when bit 6
//     u8 check                   the low byte of the state's brief hash after the step
// A frame like the one before costs two bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/steering.h"

constexpr std::uint16_t recording_format = 1;
constexpr std::size_t recording_max_bytes = 64u << 20; // a file larger than this is refused
constexpr std::size_t recording_reserve = 256u << 10;  // ten minutes of play, reserved at reset

// What a recording was played on.
struct recording_header {
  std::string version; // the game's version
  std::string surface; // the surface's key
  int type = 0;
  std::uint32_t seed = 0;
};

// How a recorded game ended.
struct recording_outcome {
  bool finished = false; // over, not left unfinished
  std::uint32_t frames = 0;
  std::int32_t score = 0;
  double play_time = 0;
  std::uint64_t checksum = 0;
};

// One frame as the step took it, and the check byte of the state it left.
struct recorded_frame {
  int micros = 0;
  steering_input input;
  std::uint8_t check = 0;
};

class game_recording {
 public:
  // Starts afresh. Reserves for a long game, so that adding frames does not allocate.
  void begin(const recording_header& header);
  // One frame; grows in rare large steps past the reserve. A game too long to keep stops
  // recording (overflowed) rather than grow without bound.
  void add_frame(int micros, const steering_input& input, std::uint8_t check);

  const recording_header& header() const { return header_; }
  std::uint32_t frame_count() const { return frames_; }
  bool overflowed() const { return overflowed_; }
  const std::vector<std::uint8_t>& frame_bytes() const { return bytes_; }

  // The whole file for a game that ended as `outcome` says.
  std::vector<std::uint8_t> file_bytes(const recording_outcome& outcome) const;

  // Takes the frames of a file already read (see read_recording).
  void adopt(const recording_header& header, std::vector<std::uint8_t> frames,
             std::uint32_t frame_count);

 private:
  recording_header header_;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t frames_ = 0;
  bool overflowed_ = false;
  int last_micros_ = 0;
  steering_input last_input_;
};

// Walks the frames of a recording in order.
class frame_reader {
 public:
  explicit frame_reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // The next frame into f; false at the end or at a frame that does not parse (bad() tells).
  bool next(recorded_frame& f);
  bool bad() const { return bad_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
  int last_micros_ = 0;
  steering_input last_input_;
  bool bad_ = false;
};

// A recording read from a file, or why it could not be read.
struct read_recording_result {
  bool ok = false;
  std::string reason; // one plain line when not ok
  game_recording recording;
  recording_outcome outcome;
};

// Parses a whole file. Refuses, with a reason: an empty, short, foreign, oversized or damaged
// file, an unknown format, and a game version other than `this_version` (naming the version
// that made it). The surface is not looked up here.
read_recording_result read_recording(const std::uint8_t* data, std::size_t size,
                                     const std::string& this_version);
