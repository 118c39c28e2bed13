// Makes a long recording that checks as ok: a Traditional game on the Sphere going straight on,
// never steered, its short trail round a great circle, for as many frames as asked.
//
//   long_recording FILE FRAMES [MICROS]    FRAMES frames of MICROS microseconds (default 1000)
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/static_init.h"
#include "game/game_modes.h"
#include "game/replay.h"
#include "playfields/catalog.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: long_recording FILE FRAMES [MICROS]\n");
    return 2;
  }
  const long frames = std::atol(argv[2]);
  const int micros = argc > 3 ? std::atoi(argv[3]) : 1000;
  if (frames <= 0 || frames > static_cast<long>(recording_max_frames) || micros < 0 ||
      micros > frame_micros_cap) {
    std::fprintf(stderr, "long_recording: FRAMES 1..%u, MICROS 0..%d\n", recording_max_frames,
                 frame_micros_cap);
    return 2;
  }
  run_static_initialisers();
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
    std::fprintf(stderr, "long_recording: cannot start the library\n");
    return 1;
  }
  std::unique_ptr<wormgame> g = make_game(game_type_traditional);
  g->surface = surface_with_key("sphere");
  g->reset(2027);
  const steering_input none;
  for (long f = 0; f < frames && g->running; ++f) g->step(micros, none);
  if (!g->running || g->recording.overflowed()) {
    std::fprintf(stderr, "long_recording: the game ended after %u frames\n",
                 g->recording.frame_count());
    return 1;
  }
  const std::vector<std::uint8_t> bytes = g->recording.file_bytes(outcome_of(*g));
  std::FILE* out = std::fopen(argv[1], "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (!out || std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "long_recording: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
