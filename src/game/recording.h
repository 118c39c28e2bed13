// A recorded game: what it was played on and every frame as the step took it, kept compact so
// that a whole game can be replayed by the step alone and checked against how it ended.
//
// The file, all numbers little-endian; format 2, as this version writes it:
//   "MORLIREC"                 magic, 8 bytes
//   u16 format                 2
//   u16 rules                  the rules of play it was played by (game/game_rules.h)
//   str version                the game's version that played it
//   str surface                the surface's key
//   u8 type                    game type
//   u32 seed                   the game's random seed
//   str name, i64 end time, str table    the high-score entry it made: the player's name (8-bit
//                              text, as the table holds it), when the game ended (seconds since
//                              1970, UTC) and the table's section ("sphere1"); "", 0 and "" when
//                              it made none (yet)
//   optional fields            each a u8 tag and what it holds; none of them is a 0 or a 1, so a
//                              reader tells them from the finished byte that follows them:
//     'G', u64 id, u64 checksum    the ghost the game raced (a recording of another game beside
//                              it): its id, which names its file in replays/, and the state
//                              checksum it ends with; only a raced game has it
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
//   u32 file checksum          zlib's CRC-32 of every byte before it
// A str is a u16 length and that many bytes. A frame like the one before costs two bytes.
//
// Every later format begins as format 2 does, up to the version, so that this version can name
// what made a file it cannot read. Format 1 (made by 1.1.0) is read forever: the same fields
// without the rules (it was played by rules_first), the entry and the file checksum, its two
// texts with a u8 length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_rules.h"
#include "game/steering.h"

constexpr std::uint16_t recording_format = 2;       // written by this version
constexpr std::uint16_t recording_format_first = 1; // the oldest, still read

// How long a recording may be: 6 hours of play, at the highest frame rate maxfps allows. A
// recording past either bound is refused, and a game past it is no longer recorded. With no frame
// limit (maxfps 0) a fast machine draws more frames a second than that: its game reaches the
// frame bound before 6 hours and is then no longer recorded.
constexpr int recording_max_hours = 6;
constexpr std::int64_t recording_max_micros = recording_max_hours * 3600LL * 1000000;
constexpr int recording_fastest_frame_rate = 1000; // maxfps's highest setting
constexpr std::uint32_t recording_max_frames =
    recording_max_hours * 3600u * recording_fastest_frame_rate;
// The longest frame: flags, a frame time change up to 100 ms (3 varint bytes), a stick position
// (2 varint bytes) and the check.
constexpr std::size_t recording_max_frame_bytes = 7;
constexpr std::size_t recording_max_text = 255;       // a version or a surface key
constexpr std::size_t recording_max_entry_text = 1023; // a player's name or a table's section
constexpr std::size_t recording_max_optional_bytes = 1 + 8 + 8; // the ghost
constexpr std::size_t recording_max_header_bytes =
    8 + 2 + 2 + 2 * (2 + recording_max_text) + 1 + 4 + 2 * (2 + recording_max_entry_text) + 8 +
    recording_max_optional_bytes + 1 + 4 + 4 + 8 + 8 + 4;
// A file larger than this is refused before it is read: about 144 MiB.
constexpr std::size_t recording_max_bytes =
    recording_max_header_bytes + std::size_t{recording_max_frames} * recording_max_frame_bytes + 4;
constexpr std::size_t recording_reserve = 256u << 10; // ten minutes of play, reserved at reset

// The high-score entry a recorded game made, once it made one.
struct recording_entry {
  std::string name;          // the player's name as the table holds it (8-bit text)
  std::int64_t end_time = 0; // when the game ended, seconds since 1970 (UTC); 0: none
  std::string table;         // the table's section in "morli.cfg" ("sphere1"); "": none
  bool empty() const { return name.empty() && end_time == 0 && table.empty(); }
};

// The ghost a game raced: another game's recording, stepped beside it (game/ghost.h).
struct recording_ghost {
  std::uint64_t id = 0;       // the recording's id, which names its file; 0: the game raced none
  std::uint64_t checksum = 0; // the state checksum its recording ends with (recording_outcome)
  bool empty() const { return id == 0; }
  friend bool operator==(const recording_ghost& a, const recording_ghost& b) {
    return a.id == b.id && a.checksum == b.checksum;
  }
};

// What a recording was played on, and by whom.
struct recording_header {
  std::uint16_t format = recording_format; // as read; the writer always writes recording_format
  std::uint16_t rules = rules_newest;
  std::string version; // the game's version that played it
  std::string surface; // the surface's key
  int type = 0;
  std::uint32_t seed = 0;
  recording_entry entry;
  recording_ghost ghost; // format 2 on; none in older files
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
  // One frame; grows in rare large steps past the reserve. A game past the bounds above stops
  // recording (overflowed) rather than grow into a file that would be refused.
  void add_frame(int micros, const steering_input& input, std::uint8_t check);

  // The entry the game made, written with the file from now on.
  void set_entry(const recording_entry& entry) { header_.entry = entry; }
  // The ghost the game races, named in the file from now on; it changes nothing else.
  void set_ghost(const recording_ghost& ghost) { header_.ghost = ghost; }

  const recording_header& header() const { return header_; }
  std::uint32_t frame_count() const { return frames_; }
  bool overflowed() const { return overflowed_; }
  const std::vector<std::uint8_t>& frame_bytes() const { return bytes_; }

  // The whole file, in recording_format, for a game that ended as `outcome` says.
  std::vector<std::uint8_t> file_bytes(const recording_outcome& outcome) const;

  // Takes the frames of a file already read (see read_recording), `frame_count` of them.
  void adopt(const recording_header& header, std::vector<std::uint8_t> frames,
             std::uint32_t frame_count);

 private:
  recording_header header_;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t frames_ = 0;
  std::int64_t micros_ = 0; // the frames' time so far
  bool overflowed_ = false;
  int last_micros_ = 0;
  steering_input last_input_;
};

// Walks the frames of a recording in order.
class frame_reader {
 public:
  frame_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit frame_reader(const std::vector<std::uint8_t>& bytes)
      : frame_reader(bytes.data(), bytes.size()) {}
  // The next frame into f; false at the end or at a frame that does not parse (bad() tells).
  bool next(recorded_frame& f);
  bool bad() const { return bad_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  int last_micros_ = 0;
  steering_input last_input_;
  bool bad_ = false;
};

// What a recording file says of itself, from its header alone.
struct recording_info {
  recording_header header;
  recording_outcome outcome;       // as the header claims it
  std::uint32_t frame_bytes = 0;   // the length of its frames
  bool sealed = false;             // it carries a file checksum (format 2 on), which matched
  std::uint32_t file_checksum = 0; // that checksum
};

struct read_recording_info_result {
  bool ok = false;
  std::string reason; // one plain line when not ok
  recording_info info;
};

// The header of a whole file, after its file checksum. Refuses, with a reason: an empty, short,
// foreign, oversized or damaged file, a newer format (naming the version that made it), a
// header that does not hold together, and a recording longer than the bounds above. Rules
// newer than this version's are not refused here: the header says what it is all the same.
read_recording_info_result read_recording_info(const std::uint8_t* data, std::size_t size);

// A recording read from a file, or why it could not be read.
struct read_recording_result {
  bool ok = false;
  std::string reason; // one plain line when not ok
  game_recording recording; // its frame_count() the frames it holds, which the check compares
  recording_outcome outcome; // how the header says it ended
};

// Parses a whole file as read_recording_info does, and also refuses rules newer than this
// version plays (naming them) and frames that do not parse ("damaged (frame N)") or add up to
// more than 6 hours. Made by any version of the game. The surface is not looked up here.
read_recording_result read_recording(const std::uint8_t* data, std::size_t size);
