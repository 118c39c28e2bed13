// Recording frames compactly, and writing and reading the recording file in both formats.
#include "game/recording.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "support/version.h"

namespace {

constexpr char magic[8] = {'M', 'O', 'R', 'L', 'I', 'R', 'E', 'C'};
constexpr std::size_t seal_bytes = 4; // the file checksum at the end of format 2
// The shortest file format 2 can be: one-letter version and surface, no entry, no frames.
constexpr std::size_t smallest_sealed_file =
    8 + 2 + 2 + 3 + 3 + 1 + 4 + 2 + 8 + 2 + 1 + 4 + 4 + 8 + 8 + 4 + seal_bytes;
// The frames' times are whole microseconds, the play time their sum in seconds as doubles: a
// long sum may round past the bound by a little.
constexpr double max_play_seconds = recording_max_micros / 1e6 + 1;

// Flag bits of a frame.
constexpr std::uint8_t bit_left = 1, bit_right = 2, bit_accelerate = 4, bit_fast_turn = 8;
constexpr std::uint8_t bit_by_stick = 16, bit_stick_button = 32, bit_stick_follows = 64,
                       bit_time_follows = 128;

// The tags of the header's optional fields (never 0 or 1: a finished byte follows them).
constexpr std::uint8_t ghost_tag = 'G';

// Interleaves the signs so that small changes either way stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint32_t zigzag(std::int64_t v) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(v) << 1) ^
                                    static_cast<std::uint64_t>(v >> 63));
}
std::int64_t unzigzag(std::uint32_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Appends without allocating while the reserve lasts.
void put_varint(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. A
  // 32-bit value takes five bytes at most.
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

template <class T>
void put_le(std::vector<std::uint8_t>& out, T v) {
  // Shifting fixes the order whatever the machine's own: a 16-bit 0x1234 goes out as 34 12.
  for (std::size_t i = 0; i < sizeof(T); ++i)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
}

void put_text(std::vector<std::uint8_t>& out, const std::string& s, std::size_t most) {
  const std::size_t n = s.size() < most ? s.size() : most;
  put_le<std::uint16_t>(out, static_cast<std::uint16_t>(n));
  out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

std::uint64_t double_bits(double d) {
  std::uint64_t u;
  // Copies the bit pattern, so the play time comes back exactly, without rounding.
  std::memcpy(&u, &d, sizeof u);
  return u;
}

std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib counts in uInt: a file past 4 GiB (never one of ours) in pieces all the same.
  while (size > 0) {
    const uInt n = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
    crc = crc32(crc, data, n);
    data += n;
    size -= n;
  }
  return static_cast<std::uint32_t>(crc);
}

// Reads from a byte range; every read checks the room left and remembers a failure.
class byte_source {
 public:
  byte_source(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  std::size_t left() const { return size_ - at_; }
  std::size_t at() const { return at_; }

  template <class T>
  T le() {
    if (!take(sizeof(T))) return T{};
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<std::uint64_t>(data_[at_ - sizeof(T) + i]) << (8 * i);
    return static_cast<T>(v);
  }
  // A text with a u8 length (format 1) or a u16 one; one longer than `most` fails.
  std::string text(bool short_length, std::size_t most) {
    const std::size_t n = short_length ? le<std::uint8_t>() : le<std::uint16_t>();
    if (n > most) ok_ = false;
    if (!take(n)) return {};
    return std::string(reinterpret_cast<const char*>(data_ + at_ - n), n);
  }

 private:
  bool take(std::size_t n) {
    // Comparing with the room left cannot overflow as at_ + n could, because at_ never passes
    // size_. Once a read has failed, all later ones fail too.
    if (!ok_ || n > size_ - at_) return ok_ = false;
    at_ += n;
    return true;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool printable(const std::string& s) {
  // The unsigned type matters: as negative chars, bytes from 0x80 up would count as control
  // characters. They pass.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// "6:00:01" for a play time in seconds; "1e+300 s" for one beyond any clock.
std::string hours_text(double seconds) {
  char text[48];
  if (!(seconds < 1e15)) {
    std::snprintf(text, sizeof text, "%.3g s", seconds);
    return text;
  }
  const long long s = static_cast<long long>(seconds);
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::string too_long_in_time(double seconds) {
  return "longer than " + std::to_string(recording_max_hours) + " hours of play (" +
         hours_text(seconds) + ")";
}
std::string too_long_in_frames(std::uint64_t frames) {
  return "more frames than " + std::to_string(recording_max_hours) + " hours of play can have (" +
         std::to_string(frames) + ")";
}

// A file this version cannot read for its format: the version that made it, when it begins as
// every format since 2 does.
std::string newer_format(std::uint16_t format, byte_source in) {
  in.le<std::uint16_t>(); // its rules
  const std::string version = in.text(false, recording_max_text);
  std::string made = "made in recording format " + std::to_string(format);
  if (in.ok() && !version.empty() && printable(version))
    made = "made by Morli " + version + " in recording format " + std::to_string(format);
  return made + "; this is " + game_version + ", which reads formats up to " +
         std::to_string(recording_format);
}

read_recording_info_result refused(std::string reason) {
  read_recording_info_result r;
  r.reason = std::move(reason);
  return r;
}

// The header's fields as they stand after the format, not yet judged.
struct header_fields {
  recording_header h;
  recording_outcome o;
  std::uint8_t finished = 0;
  std::uint32_t length = 0; // of the frames
  std::size_t frames_at = 0; // from the start of the file
  bool whole = false;        // every field was there
};

header_fields read_fields(const std::uint8_t* data, std::size_t size, std::uint16_t format) {
  constexpr std::size_t fields_at = sizeof magic + 2;
  header_fields f;
  byte_source in(data + fields_at, size - fields_at);
  const bool first_format = format == 1;
  f.h.format = format;
  f.h.rules = first_format ? rules_first : in.le<std::uint16_t>();
  f.h.version = in.text(first_format, recording_max_text);
  f.h.surface = in.text(first_format, recording_max_text);
  f.h.type = in.le<std::uint8_t>();
  f.h.seed = in.le<std::uint32_t>();
  if (!first_format) {
    f.h.entry.name = in.text(false, recording_max_entry_text);
    f.h.entry.end_time = static_cast<std::int64_t>(in.le<std::uint64_t>());
    f.h.entry.table = in.text(false, recording_max_entry_text);
  }
  f.finished = in.le<std::uint8_t>();
  // An unknown tag stays in `finished`, which then holds no 0 or 1: a bad header.
  if (!first_format && f.finished == ghost_tag) {
    f.h.ghost.id = in.le<std::uint64_t>();
    f.h.ghost.checksum = in.le<std::uint64_t>();
    if (f.h.ghost.id == 0) f.finished = ghost_tag; // a ghost without an id is none
    else f.finished = in.le<std::uint8_t>();
  }
  f.o.finished = f.finished == 1;
  f.o.frames = in.le<std::uint32_t>();
  f.o.score = static_cast<std::int32_t>(in.le<std::uint32_t>());
  const auto time_bits = in.le<std::uint64_t>();
  std::memcpy(&f.o.play_time, &time_bits, sizeof time_bits);
  f.o.checksum = in.le<std::uint64_t>();
  f.length = in.le<std::uint32_t>();
  f.frames_at = fields_at + in.at();
  f.whole = in.ok();
  return f;
}

// Where the frames lie, for read_recording, beside what the header says.
struct parsed_file {
  read_recording_info_result result;
  std::size_t frames_at = 0;
};

parsed_file refusal(std::string reason) { return {refused(std::move(reason)), 0}; }

parsed_file parse(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return refusal("empty file");
  if (size > recording_max_bytes) return refusal("too large to be a recording");
  if (size < sizeof magic || std::memcmp(data, magic, sizeof magic) != 0)
    return refusal("not a Morli recording");
  byte_source prefix(data + sizeof magic, size - sizeof magic);
  const auto format = prefix.le<std::uint16_t>();
  if (!prefix.ok()) return refusal("cut short");
  if (format > recording_format) return refusal(newer_format(format, prefix));
  if (format < recording_format_first) return refusal("damaged (bad header)");
  parsed_file p;
  recording_info& info = p.result.info;
  std::size_t end = size; // of the bytes the header and frames may take
  if (format >= 2) {
    // The file checksum before anything else is trusted: a file changed or cut anywhere is
    // damaged. Only one too short to hold any header is told as cut short.
    if (size < smallest_sealed_file) return refusal("cut short");
    const std::uint8_t* seal = data + size - seal_bytes;
    info.file_checksum = static_cast<std::uint32_t>(seal[0]) | seal[1] << 8 | seal[2] << 16 |
                         static_cast<std::uint32_t>(seal[3]) << 24;
    if (crc32_of(data, size - seal_bytes) != info.file_checksum)
      return refusal("damaged (checksum)");
    info.sealed = true;
    end -= seal_bytes;
  }
  const header_fields f = read_fields(data, end, format);
  if (!f.whole) return refusal("cut short");
  if (f.h.version.empty() || !printable(f.h.version)) return refusal("damaged (no version)");
  if (f.h.surface.empty() || !printable(f.h.surface) || f.finished > 1 || f.h.rules == 0 ||
      !std::isfinite(f.o.play_time) || f.o.play_time < 0)
    return refusal("damaged (bad header)");
  if (f.h.type < 0 || f.h.type > 2) return refusal("unknown game type " + std::to_string(f.h.type));
  const std::size_t left = end - f.frames_at;
  if (f.length > left) return refusal("cut short");
  if (f.length < left) return refusal("damaged (bytes after the end)");
  if (f.o.play_time > max_play_seconds) return refusal(too_long_in_time(f.o.play_time));
  if (f.o.frames > recording_max_frames) return refusal(too_long_in_frames(f.o.frames));
  // Two bytes at least per frame: a count beyond that cannot be right.
  if (f.o.frames > f.length / 2) return refusal("damaged (frame count)");
  info.header = f.h;
  info.outcome = f.o;
  info.frame_bytes = f.length;
  p.result.ok = true;
  p.frames_at = f.frames_at;
  return p;
}

}  // namespace

void game_recording::begin(const recording_header& header) {
  header_ = header;
  bytes_.clear();
  bytes_.reserve(recording_reserve);
  frames_ = 0;
  micros_ = 0;
  overflowed_ = false;
  last_micros_ = 0;
  last_input_ = steering_input{};
}

void game_recording::add_frame(int micros, const steering_input& in, std::uint8_t check) {
  if (overflowed_) return;
  if (frames_ >= recording_max_frames || micros_ + micros > recording_max_micros) {
    overflowed_ = true;
    return;
  }
  // Past the reserve, room for a long stretch at once, never beyond what a file may hold.
  if (bytes_.capacity() - bytes_.size() < recording_max_frame_bytes) {
    constexpr std::size_t most = std::size_t{recording_max_frames} * recording_max_frame_bytes;
    const std::size_t doubled = std::max(bytes_.capacity() * 2, recording_reserve);
    bytes_.reserve(std::min(doubled, most));
  }
  std::uint8_t flags = 0;
  if (in.left) flags |= bit_left;
  if (in.right) flags |= bit_right;
  if (in.accelerate) flags |= bit_accelerate;
  if (in.fast_turn) flags |= bit_fast_turn;
  if (in.by_stick) flags |= bit_by_stick;
  if (in.stick_button) flags |= bit_stick_button;
  const bool stick_changed = in.by_stick && in.stick != last_input_.stick;
  if (stick_changed) flags |= bit_stick_follows;
  if (micros != last_micros_) flags |= bit_time_follows;
  bytes_.push_back(flags);
  if (micros != last_micros_) put_varint(bytes_, zigzag(static_cast<std::int64_t>(micros) - last_micros_));
  if (stick_changed) put_varint(bytes_, zigzag(in.stick));
  bytes_.push_back(check);
  last_micros_ = micros;
  last_input_ = in;
  if (!in.by_stick) last_input_.stick = 0; // keys steer: the stick starts again from the middle
  micros_ += micros;
  ++frames_;
}

void game_recording::adopt(const recording_header& header, std::vector<std::uint8_t> frames,
                           std::uint32_t frame_count) {
  header_ = header;
  bytes_ = std::move(frames);
  frames_ = frame_count;
  micros_ = 0;
  overflowed_ = false;
}

std::vector<std::uint8_t> game_recording::file_bytes(const recording_outcome& outcome) const {
  std::vector<std::uint8_t> out;
  out.reserve(bytes_.size() + recording_max_header_bytes + seal_bytes);
  out.insert(out.end(), magic, magic + sizeof magic);
  put_le<std::uint16_t>(out, recording_format);
  put_le<std::uint16_t>(out, header_.rules);
  put_text(out, header_.version, recording_max_text);
  put_text(out, header_.surface, recording_max_text);
  out.push_back(static_cast<std::uint8_t>(header_.type));
  put_le<std::uint32_t>(out, header_.seed);
  put_text(out, header_.entry.name, recording_max_entry_text);
  put_le<std::uint64_t>(out, static_cast<std::uint64_t>(header_.entry.end_time));
  put_text(out, header_.entry.table, recording_max_entry_text);
  if (!header_.ghost.empty()) {
    out.push_back(ghost_tag);
    put_le<std::uint64_t>(out, header_.ghost.id);
    put_le<std::uint64_t>(out, header_.ghost.checksum);
  }
  out.push_back(outcome.finished ? 1 : 0);
  put_le<std::uint32_t>(out, outcome.frames);
  put_le<std::uint32_t>(out, static_cast<std::uint32_t>(outcome.score));
  put_le<std::uint64_t>(out, double_bits(outcome.play_time));
  put_le<std::uint64_t>(out, outcome.checksum);
  put_le<std::uint32_t>(out, static_cast<std::uint32_t>(bytes_.size()));
  out.insert(out.end(), bytes_.begin(), bytes_.end());
  put_le<std::uint32_t>(out, crc32_of(out.data(), out.size()));
  return out;
}

bool frame_reader::next(recorded_frame& f) {
  if (bad_ || at_ >= size_) return false;
  auto varint = [this](std::uint32_t& v) {
    v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (at_ >= size_) return false;
      const std::uint8_t b = data_[at_++];
      v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  };
  const std::uint8_t flags = data_[at_++];
  steering_input in;
  in.left = flags & bit_left;
  in.right = flags & bit_right;
  in.accelerate = flags & bit_accelerate;
  in.fast_turn = flags & bit_fast_turn;
  in.by_stick = flags & bit_by_stick;
  in.stick_button = flags & bit_stick_button;
  in.stick = in.by_stick ? last_input_.stick : 0;
  int micros = last_micros_;
  std::uint32_t v = 0;
  if (flags & bit_time_follows) {
    if (!varint(v)) return !(bad_ = true);
    const std::int64_t m = last_micros_ + unzigzag(v);
    if (m < 0 || m > 100000) return !(bad_ = true); // never longer than the frame cap
    micros = static_cast<int>(m);
  }
  if (flags & bit_stick_follows) {
    if (!in.by_stick || !varint(v)) return !(bad_ = true);
    const std::int64_t s = unzigzag(v);
    if (s < -stick_limit || s > stick_limit) return !(bad_ = true);
    in.stick = static_cast<int>(s);
  }
  if (at_ >= size_) return !(bad_ = true);
  f.check = data_[at_++];
  f.micros = micros;
  f.input = in;
  last_micros_ = micros;
  last_input_ = in;
  return true;
}

read_recording_info_result read_recording_info(const std::uint8_t* data, std::size_t size) {
  return parse(data, size).result;
}

read_recording_result read_recording(const std::uint8_t* data, std::size_t size) {
  read_recording_result r;
  parsed_file p = parse(data, size);
  if (!p.result.ok) {
    r.reason = std::move(p.result.reason);
    return r;
  }
  const recording_info& info = p.result.info;
  const recording_header& h = info.header;
  if (!rules_known(h.rules)) {
    r.reason = "made by Morli " + h.version + " with rules " + std::to_string(h.rules) +
               "; this is " + game_version + ", which plays rules up to " +
               std::to_string(rules_newest_known());
    return r;
  }
  // Every frame parses, and they add up to no more than the bounds: counted here, so that the
  // check can compare the count with the header's.
  const std::uint8_t* frames = data + p.frames_at;
  frame_reader reader(frames, info.frame_bytes);
  std::uint32_t count = 0;
  std::int64_t micros = 0;
  for (recorded_frame f; reader.next(f);) {
    if (count == recording_max_frames) {
      r.reason = too_long_in_frames(count + 1ull);
      return r;
    }
    ++count;
    micros += f.micros;
  }
  if (reader.bad()) {
    r.reason = "damaged (frame " + std::to_string(count + 1) + ")";
    return r;
  }
  if (micros > recording_max_micros) {
    r.reason = too_long_in_time(micros / 1e6);
    return r;
  }
  r.recording.adopt(h, std::vector<std::uint8_t>(frames, frames + info.frame_bytes), count);
  r.outcome = info.outcome;
  r.ok = true;
  return r;
}
