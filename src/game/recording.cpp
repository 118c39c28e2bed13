// Recording frames compactly, and writing and reading the recording file.
#include "game/recording.h"

#include <cstring>
#include <utility>

namespace {

// Packs a game's frames into bytes, wraps them with header and outcome as a file, and reads both
// back. add_frame and frame_reader::next must agree on the byte layout and on how the previous
// time and stick are carried along, since a frame stores only what changed. file_bytes and
// read_recording share one field order in the same way. read_recording checks the fields around
// the frames; the frames themselves are checked as next decodes them.
constexpr char magic[8] = {'M', 'O', 'R', 'L', 'I', 'R', 'E', 'C'};
constexpr std::size_t max_text = 255; // a version or surface key longer than this is not ours

// Flag bits of a frame.
constexpr std::uint8_t bit_left = 1, bit_right = 2, bit_accelerate = 4, bit_fast_turn = 8;
constexpr std::uint8_t bit_by_stick = 16, bit_stick_button = 32, bit_stick_follows = 64,
                       bit_time_follows = 128;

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

// One length byte and then the text, so anything past 255 bytes is cut off.
void put_text(std::vector<std::uint8_t>& out, const std::string& s) {
  const std::size_t n = s.size() < max_text ? s.size() : max_text;
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

std::uint64_t double_bits(double d) {
  std::uint64_t u;
  // Copies the bit pattern, so the play time comes back exactly, without rounding.
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Reads from a byte range; every read checks the room left and remembers a failure.
class byte_source {
 public:
  byte_source(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  std::size_t left() const { return size_ - at_; }

  template <class T>
  T le() {
    // A failed read gives zero, which lets a caller read several fields and ask ok() once. After a
    // successful take the bytes lie just before at_.
    if (!take(sizeof(T))) return T{};
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(data_[at_ - sizeof(T) + i]) << (8 * i);
    return static_cast<T>(v);
  }
  std::string text() {
    const std::size_t n = le<std::uint8_t>();
    if (!take(n)) return {};
    return std::string(reinterpret_cast<const char*>(data_ + at_ - n), n);
  }
  const std::uint8_t* bytes(std::size_t n) { return take(n) ? data_ + at_ - n : nullptr; }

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

}  // namespace

void game_recording::begin(const recording_header& header) {
  header_ = header;
  bytes_.clear();
  bytes_.reserve(recording_reserve);
  frames_ = 0;
  overflowed_ = false;
  // The reader must start from the same zeros, as the first frame is stored relative to them.
  last_micros_ = 0;
  last_input_ = steering_input{};
}

void game_recording::add_frame(int micros, const steering_input& in, std::uint8_t check) {
  if (overflowed_) return;
  // Room for the largest frame and the file's own fields, within the bound.
  if (bytes_.size() + 16 > recording_max_bytes - 1024) {
    // A frame takes 12 bytes at most: flags, two five-byte varints and the check. The file's other
    // fields take at most 556: 44 fixed and two texts of 256. Stopping here leaves the recording
    // ending on a whole frame.
    overflowed_ = true;
    return;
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
  // Time is stored as a difference: 16000 followed by 16100 writes zigzag(100) = 200, two bytes. A
  // frame with the same time and stick takes only flags and check.
  if (micros != last_micros_) put_varint(bytes_, zigzag(static_cast<std::int64_t>(micros) - last_micros_));
  // The stick is stored as its value, not as a difference.
  if (stick_changed) put_varint(bytes_, zigzag(in.stick));
  bytes_.push_back(check);
  last_micros_ = micros;
  last_input_ = in;
  // The reader likewise takes the stick as 0 on a key frame; if the two differed, an unchanged
  // stick would decode to a stale value.
  if (!in.by_stick) last_input_.stick = 0; // keys steer: the stick starts again from the middle
  ++frames_;
}

void game_recording::adopt(const recording_header& header, std::vector<std::uint8_t> frames,
                           std::uint32_t frame_count) {
  // The previous time and input are not reset here, so begin must come before any add_frame.
  header_ = header;
  bytes_ = std::move(frames);
  frames_ = frame_count;
  overflowed_ = false;
}

std::vector<std::uint8_t> game_recording::file_bytes(const recording_outcome& outcome) const {
  std::vector<std::uint8_t> out;
  out.reserve(bytes_.size() + 128);
  out.insert(out.end(), magic, magic + sizeof magic);
  put_le<std::uint16_t>(out, recording_format);
  put_text(out, header_.version);
  put_text(out, header_.surface);
  out.push_back(static_cast<std::uint8_t>(header_.type));
  put_le<std::uint32_t>(out, header_.seed);
  out.push_back(outcome.finished ? 1 : 0);
  put_le<std::uint32_t>(out, outcome.frames);
  put_le<std::uint32_t>(out, static_cast<std::uint32_t>(outcome.score));
  put_le<std::uint64_t>(out, double_bits(outcome.play_time));
  put_le<std::uint64_t>(out, outcome.checksum);
  // The length lets the reader tell a file cut short from one with bytes left over.
  put_le<std::uint32_t>(out, static_cast<std::uint32_t>(bytes_.size()));
  out.insert(out.end(), bytes_.begin(), bytes_.end());
  return out;
}

bool frame_reader::next(recorded_frame& f) {
  if (bad_ || at_ >= bytes_.size()) return false;
  auto varint = [this](std::uint32_t& v) {
    v = 0;
    // Five bytes cover 32 bits; a fifth that still announces another is refused.
    for (int shift = 0; shift < 35; shift += 7) {
      if (at_ >= bytes_.size()) return false;
      const std::uint8_t b = bytes_[at_++];
      v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  };
  const std::uint8_t flags = bytes_[at_++];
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
    // The expression sets bad_ and returns false, so every later call stops at once.
    if (!varint(v)) return !(bad_ = true);
    const std::int64_t m = last_micros_ + unzigzag(v);
    if (m < 0 || m > 100000) return !(bad_ = true); // never longer than the frame cap
    micros = static_cast<int>(m);
  }
  if (flags & bit_stick_follows) {
    // A stick value on a frame not steered by stick contradicts itself, as add_frame never writes
    // one.
    if (!in.by_stick || !varint(v)) return !(bad_ = true);
    const std::int64_t s = unzigzag(v);
    if (s < -stick_limit || s > stick_limit) return !(bad_ = true);
    in.stick = static_cast<int>(s);
  }
  if (at_ >= bytes_.size()) return !(bad_ = true);
  // f and the carried state change only from here on, once the whole frame has been read, so a
  // failed call leaves f as it was.
  f.check = bytes_[at_++];
  f.micros = micros;
  f.input = in;
  last_micros_ = micros;
  last_input_ = in;
  return true;
}

read_recording_result read_recording(const std::uint8_t* data, std::size_t size,
                                     const std::string& this_version) {
  read_recording_result r;
  if (size == 0) {
    r.reason = "empty file";
    return r;
  }
  if (size > recording_max_bytes) {
    r.reason = "too large to be a recording";
    return r;
  }
  if (size < sizeof magic || std::memcmp(data, magic, sizeof magic) != 0) {
    r.reason = "not a Morli recording";
    return r;
  }
  byte_source in(data + sizeof magic, size - sizeof magic);
  const auto format = in.le<std::uint16_t>();
  // The ok() test leaves a file that ends inside this field to the "cut short" answer below, not
  // to a complaint about a format of 0.
  if (in.ok() && format != recording_format) {
    r.reason = "recording format " + std::to_string(format) + " is not known to this version";
    return r;
  }
  recording_header h;
  h.version = in.text();
  if (in.ok() && (!printable(h.version) || h.version.empty())) {
    r.reason = "damaged (no version)";
    return r;
  }
  if (in.ok() && h.version != this_version) {
    r.reason = "made by Morli " + h.version + ", this is " + this_version;
    return r;
  }
  h.surface = in.text();
  h.type = in.le<std::uint8_t>();
  h.seed = in.le<std::uint32_t>();
  const auto finished = in.le<std::uint8_t>();
  r.outcome.finished = finished == 1;
  r.outcome.frames = in.le<std::uint32_t>();
  // Passing through 32 unsigned bits and back keeps a negative score intact.
  r.outcome.score = static_cast<std::int32_t>(in.le<std::uint32_t>());
  const auto time_bits = in.le<std::uint64_t>();
  std::memcpy(&r.outcome.play_time, &time_bits, sizeof time_bits);
  r.outcome.checksum = in.le<std::uint64_t>();
  const auto length = in.le<std::uint32_t>();
  if (!in.ok()) {
    r.reason = "cut short";
    return r;
  }
  if (!printable(h.surface) || h.surface.empty() || finished > 1) {
    r.reason = "damaged (bad header)";
    return r;
  }
  if (h.type < 0 || h.type > 2) {
    r.reason = "unknown game type " + std::to_string(h.type);
    return r;
  }
  if (length > in.left()) {
    r.reason = "cut short";
    return r;
  }
  if (length < in.left()) {
    r.reason = "damaged (bytes after the end)";
    return r;
  }
  // Two bytes at least per frame: a count beyond that cannot be right.
  if (r.outcome.frames > length / 2) {
    // A length of 100 allows 50 frames at most; a lower count passes, since frames may be longer.
    r.reason = "damaged (frame count)";
    return r;
  }
  // Cannot be null: length equals the bytes left by now.
  const std::uint8_t* frames = in.bytes(length);
  r.recording.adopt(h, std::vector<std::uint8_t>(frames, frames + length), r.outcome.frames);
  r.ok = true;
  return r;
}
