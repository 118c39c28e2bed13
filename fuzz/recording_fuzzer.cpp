// Fuzzes the recording reader and the replay of what it accepts: any bytes are refused with one
// line of reason or accepted; an accepted file is written back byte for byte the same, checks
// without a crash (its verdict agreeing with the frames replayed) and plays in the replay player
// with its progress in step.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "playfields/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_set_up();
  static const bool surfaces = (catalog_init(), true);
  (void)surfaces;

  opened_recording opened = open_recording(data, size);
  if (!opened.ok) {
    FUZZ_CHECK(!opened.reason.empty());
    FUZZ_CHECK_SAYING(opened.reason.find('\n') == std::string::npos, opened.reason);
    return 0;
  }
  const std::vector<std::uint8_t> again = opened.recording.file_bytes(opened.outcome);
  FUZZ_CHECK(again.size() == size && std::memcmp(again.data(), data, size) == 0);

  // Bounded, so that a run tries many inputs: the whole check for a recording of up to
  // checked_frames frames, the player for its first watched_frames.
  constexpr std::uint32_t checked_frames = 600, watched_frames = 120;
  replay_check check;
  const bool checked = opened.recording.frame_count() <= checked_frames;
  if (checked) {
    check = check_recording(opened.recording, *opened.surface, opened.outcome);
    FUZZ_CHECK(check.frames <= opened.recording.frame_count());
    FUZZ_CHECK(check.same == (check.differs_at == 0));
    if (check.same) FUZZ_CHECK(check.frames == opened.outcome.frames);
    if (!check.same) FUZZ_CHECK(check.differs_at <= check.frames + 1);
  }

  static replay_player player; // its game is made once per type, as large as it is
  FUZZ_CHECK(player.load(opened.recording, *opened.surface));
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
  // Played as far as the check replayed it: the same step, the same frames.
  if (checked && check.same && player.done()) FUZZ_CHECK(player.frame() == check.frames);
  return 0;
}
