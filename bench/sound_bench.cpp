// Times the sound's share of start-up: synthesising every sample, and installing the library's
// sound (with whatever device ALSA's configuration offers; none gives the no-device figure).
// Run under a display so that the library's full system driver, with its sound modules, loads.
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "view/game_sounds.h"

namespace {

using clock_type = std::chrono::steady_clock;

double milliseconds_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// Processor time, which a busy machine does not inflate as it does the wall clock.
double cpu_milliseconds_since(std::clock_t start) {
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

constexpr int repeats = 20;

}  // namespace

int main() {
  const bool full_system = std::getenv("DISPLAY") && allegro_init() == 0;
  if (!full_system) install_allegro(SYSTEM_NONE, &errno, atexit);

  std::vector<std::int16_t> buffer;
  const auto synthesis = clock_type::now();
  const std::clock_t synthesis_cpu = std::clock();
  for (int r = 0; r < repeats; r++)
    for (int id = 0; id < sound_count; id++) {
      buffer.resize(sound_length(static_cast<sound_id>(id)));
      synthesise_sound(static_cast<sound_id>(id), buffer.data());
    }
  std::printf("synthesis of every sound: %.2f ms (processor %.2f ms)\n",
              milliseconds_since(synthesis) / repeats, cpu_milliseconds_since(synthesis_cpu) / repeats);

  const auto start = clock_type::now();
  const std::clock_t start_cpu = std::clock();
  start_game_sounds(default_sound_level);
  std::printf("start_game_sounds (install and samples): %.2f ms (processor %.2f ms), driver: %s (%s system)\n",
              milliseconds_since(start), cpu_milliseconds_since(start_cpu),
              digi_driver && digi_driver->id != DIGI_NONE ? digi_driver->name : "none",
              full_system ? "full" : "no-display");
  stop_sound();
  return 0;
}
