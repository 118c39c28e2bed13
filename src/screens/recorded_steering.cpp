// The recording named by MORLI_TEST_STEERING, read once, decoded into frames.
#include "screens/recorded_steering.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/recording.h"
#include "support/terminal_text.h"

namespace {

// Serves end-to-end tests with one recorded game, taken from the file an environment variable
// names. The first query decodes the whole file into memory, and the later ones answer from that
// copy. Unless decoding succeeds, loaded stays false and the queries answer null or false, which
// leaves play to the clock and the keys.
struct steering_script {
  bool loaded = false;
  std::uint32_t seed = 0;
  std::string surface;
  std::vector<recorded_frame> frames;
};

steering_script read_script() {
  steering_script s;
  const char* path = std::getenv("MORLI_TEST_STEERING");
  if (!path || !*path) return s;
  std::vector<std::uint8_t> bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    unsigned char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  // A file that did not open leaves no bytes, and read_recording judges those too.
  const read_recording_result r = read_recording(bytes.data(), bytes.size());
  if (!r.ok) {
    std::fprintf(stderr, "morli: MORLI_TEST_STEERING: %s: %s\n", terminal_text(path).c_str(),
                 terminal_text(r.reason).c_str());
    return s;
  }
  frame_reader reader(r.recording.frame_bytes());
  for (recorded_frame f; reader.next(f);) s.frames.push_back(f);
  s.seed = r.recording.header().seed;
  s.surface = r.recording.header().surface;
  s.loaded = true;
  return s;
}

const steering_script& script() {
  // Read at the first call and unchanged afterwards, so the frame pointers handed out stay valid
  // between calls.
  static const steering_script s = read_script();
  return s;
}

} // namespace

const recorded_frame* recorded_steering(std::uint32_t index) {
  const steering_script& s = script();
  return s.loaded && index < s.frames.size() ? &s.frames[index] : nullptr;
}

bool recorded_steering_seed(std::uint32_t& seed) {
  if (!script().loaded) return false;
  seed = script().seed;
  return true;
}

const char* recorded_steering_surface() {
  return script().loaded ? script().surface.c_str() : nullptr;
}

void note_recorded_crash() {
  const char* path = std::getenv("MORLI_TEST_CRASH_NOTE");
  if (!script().loaded || !path || !*path) return;
  // Appending gives each crash its own line, and closing at once lets a waiting test see it.
  if (FILE* f = std::fopen(path, "a")) {
    std::fputs("crashed\n", f);
    std::fclose(f);
  }
}
