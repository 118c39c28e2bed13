// Monotonic counter in nanoseconds: never jumps with the wall clock.
#include "platform/clock.h"

#include <time.h>

std::int64_t clock_frequency() { return 1000000000; }

std::int64_t clock_counter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
