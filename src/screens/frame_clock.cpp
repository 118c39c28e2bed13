// The frame clock: the platform counter (or a test's), whole microseconds, and pacing.
#include "screens/frame_clock.h"

#include <time.h>

#include "platform/clock.h"
#include "screens/test_seams.h"

namespace {

// The frame clock: counter frequency (0 until measured) and the counter at the last reading.
struct frame_clock_state {
  std::int64_t frequency = 0;
  std::int64_t last = 0;
};
frame_clock_state frame_clock;

// Where the counter comes from; the platform clock unless a test replaced it.
frame_counter_reader counter_reader = nullptr;
std::int64_t counter_frequency = 0;
bool counter_paced = true;

std::int64_t read_counter() { return counter_reader ? counter_reader() : clock_counter(); }
std::int64_t read_frequency() { return counter_reader ? counter_frequency : clock_frequency(); }

// The stepping counter behind set_fixed_frame_time.
constexpr std::int64_t fixed_clock_frequency = 1000000000;
std::int64_t fixed_clock_now = 0;
std::int64_t fixed_clock_step = 0;
std::int64_t fixed_clock_read() { return fixed_clock_now += fixed_clock_step; }

// Frame pacing: the time the last frame was due, in counter units, and how the rest is slept.
std::int64_t frame_due = 0;
void nanosleep_for(std::int64_t nanoseconds) {
  timespec t{static_cast<time_t>(nanoseconds / 1000000000),
             static_cast<long>(nanoseconds % 1000000000)};
  nanosleep(&t, nullptr);
}
void frame_sleep(std::int64_t nanoseconds) {
  const frame_sleep_fn sleep = screens_seams().frame_sleep;
  (sleep ? sleep : nanosleep_for)(nanoseconds);
}
// The last stretch of a frame is waited out on the counter: a sleep may end late.
constexpr double spin_seconds = 0.0002;

constexpr std::int64_t micros_per_second = 1000000;

} // namespace

void timer_start() {
  if (frame_clock.frequency == 0) {
    const std::int64_t f = read_frequency();
    frame_clock.frequency = f > 0 ? f : 1; // never divide by an unmeasured frequency
  }
  frame_clock.last = read_counter();
  frame_due = frame_clock.last;
}

int timer_tick_micros() {
  if (frame_clock.frequency == 0) timer_start();
  const std::int64_t now = read_counter();
  const std::int64_t f = frame_clock.frequency;
  const std::int64_t ticks = now - frame_clock.last;
  if (ticks < 0) { // a counter that went back: no time passed, and count from here
    frame_clock.last = now;
    return 0;
  }
  // Split as seconds and the rest, so that no product overflows whatever the frequency.
  const std::int64_t micros = ticks / f * micros_per_second + ticks % f * micros_per_second / f;
  if (micros >= frame_micros_cap) {
    frame_clock.last = now;
    return frame_micros_cap;
  }
  // Only the whole microseconds are used up: the fraction stays for the next frame.
  frame_clock.last += micros / micros_per_second * f + micros % micros_per_second * f / micros_per_second;
  return static_cast<int>(micros);
}

double timer_tick() { return seconds_from_micros(timer_tick_micros()); }

void set_frame_clock(frame_counter_reader reader, std::int64_t frequency, bool paced) {
  counter_reader = reader;
  counter_paced = paced || !reader;
  counter_frequency = frequency > 0 ? frequency : 1;
  frame_clock.frequency = 0; // measure the new source at the next timer_start
}

void set_fixed_frame_time(double seconds) {
  fixed_clock_now = 0;
  fixed_clock_step = static_cast<std::int64_t>(seconds * fixed_clock_frequency);
  set_frame_clock(fixed_clock_read, fixed_clock_frequency, false);
}

void pace_frame(int frames_per_second) {
  if (frames_per_second <= 0 || !counter_paced) return;
  const std::int64_t frequency = read_frequency();
  const std::int64_t due = frame_due + frequency / frames_per_second;
  const std::int64_t now = read_counter();
  if (now >= due) { // late: the next frame is timed from now
    frame_due = now;
    return;
  }
  const auto spin = static_cast<std::int64_t>(spin_seconds * static_cast<double>(frequency));
  const std::int64_t rest = due - now - spin;
  if (rest > 0)
    frame_sleep(static_cast<std::int64_t>(static_cast<double>(rest) * 1e9 /
                                          static_cast<double>(frequency)));
  while (read_counter() < due) {
  }
  frame_due = due;
}
