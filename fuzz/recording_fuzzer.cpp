// Fuzzes the recording reader and the replay of what it accepts: any bytes are refused with one
// line of reason or accepted; an accepted file is written back the same (byte for byte in this
// version's format, field for field from format 1), checks without a crash (its verdict agreeing
// with the frames replayed) and plays in the replay player with its progress in step. Each input
// is also tried sealed anew (its file checksum made right), so that the fuzzer reaches the
// parser behind the checksum as well as the checksum itself. Inputs may be as long as a
// recording may be (recording_max_bytes; set as -max_len unless given).
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "fuzz_support.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "playfields/catalog.h"

namespace {

bool same_fields(const game_recording& a, const recording_outcome& ao, const game_recording& b,
                 const recording_outcome& bo) {
  const recording_header &h = a.header(), &k = b.header();
  return h.rules == k.rules && h.version == k.version && h.surface == k.surface &&
         h.type == k.type && h.seed == k.seed && h.entry.name == k.entry.name &&
         h.entry.end_time == k.entry.end_time && h.entry.table == k.entry.table &&
         ao.finished == bo.finished && ao.frames == bo.frames && ao.score == bo.score &&
         std::memcmp(&ao.play_time, &bo.play_time, sizeof ao.play_time) == 0 &&
         ao.checksum == bo.checksum && a.frame_bytes() == b.frame_bytes() &&
         a.frame_count() == b.frame_count();
}

void try_recording(const uint8_t* data, size_t size) {
  opened_recording opened = open_recording(data, size);
  if (!opened.ok) {
    FUZZ_CHECK(!opened.reason.empty());
    FUZZ_CHECK_SAYING(opened.reason.find('\n') == std::string::npos, opened.reason);
    return;
  }
  FUZZ_CHECK(opened.recording.frame_count() <= recording_max_frames);
  // Its header alone reads as the whole file does.
  const read_recording_info_result info = read_recording_info(data, size);
  FUZZ_CHECK(info.ok && info.info.outcome.frames == opened.outcome.frames);
  FUZZ_CHECK(info.info.sealed == (opened.recording.header().format >= 2));

  const std::vector<std::uint8_t> again = opened.recording.file_bytes(opened.outcome);
  if (opened.recording.header().format == recording_format) {
    FUZZ_CHECK(again.size() == size && std::memcmp(again.data(), data, size) == 0);
  } else {
    const read_recording_result reread = read_recording(again.data(), again.size());
    FUZZ_CHECK_SAYING(reread.ok, reread.reason);
    FUZZ_CHECK(same_fields(reread.recording, reread.outcome, opened.recording, opened.outcome));
  }

  // Bounded, so that a run tries many inputs: the whole check for a recording of up to
  // checked_frames frames, the player for its first watched_frames.
  constexpr std::uint32_t checked_frames = 600, watched_frames = 120;
  replay_check check;
  const bool checked = opened.recording.frame_count() <= checked_frames;
  if (checked) {
    check = check_recording(opened.recording, *opened.surface, opened.outcome);
    FUZZ_CHECK(check.frames <= opened.recording.frame_count());
    FUZZ_CHECK(check.same == (check.difference == replay_difference::none));
    FUZZ_CHECK(check.difference != replay_difference::interrupted);
    if (check.same) FUZZ_CHECK(check.frames == opened.outcome.frames);
    if (check.difference == replay_difference::frame) FUZZ_CHECK(check.differs_at <= check.frames + 1);
    const std::string verdict = replay_verdict(check);
    FUZZ_CHECK_SAYING(!verdict.empty() && verdict.find('\n') == std::string::npos, verdict);
  }

  static replay_player player; // its game is made once per type, as large as it is
  FUZZ_CHECK(player.load(opened.recording, *opened.surface, opened.outcome));
  player.set_speed(replay_fastest);
  // Every frame is at most 0.1 s long: at the fastest speed each call plays 1.6 s of the game,
  // 16 frames at least.
  for (int calls = 0; !player.done() && player.frame() < watched_frames; ++calls) {
    FUZZ_CHECK(calls <= static_cast<int>(watched_frames));
    const std::uint32_t before = player.frame();
    player.advance(0.1);
    FUZZ_CHECK(player.frame() >= before && player.frame() <= player.frames());
    FUZZ_CHECK(player.progress() >= 0 && player.progress() <= 1);
  }
  // Played as far as the check replayed it: the same step, the same frames, and never past the
  // frame where the replay parts from the recording.
  if (checked && check.same && player.done()) FUZZ_CHECK(player.frame() == check.frames);
  if (checked && check.difference == replay_difference::frame)
    FUZZ_CHECK(player.frame() <= check.differs_at);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The longest input a recording can be, unless the run says otherwise.
  static std::vector<char*> args(*argv, *argv + *argc);
  static std::string max_len = "-max_len=" + std::to_string(recording_max_bytes);
  for (char* a : args)
    if (std::strncmp(a, "-max_len=", 9) == 0) return 0;
  args.push_back(max_len.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_set_up();
  static const bool surfaces = (catalog_init(), true);
  (void)surfaces;

  try_recording(data, size);
  // The same bytes sealed anew, when they claim a sealed format.
  if (size >= 14 && size <= recording_max_bytes && data[8] >= 2 && data[9] == 0) {
    static std::vector<std::uint8_t> sealed;
    sealed.assign(data, data + size);
    const uLong crc = crc32(0L, sealed.data(), static_cast<uInt>(size - 4));
    for (int i = 0; i < 4; ++i) sealed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    if (std::memcmp(sealed.data(), data, size) != 0) try_recording(sealed.data(), size);
  }
  return 0;
}
