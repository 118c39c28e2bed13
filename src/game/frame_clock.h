// The capped frame clock of play, counted in whole microseconds, and the frame pacing.
#pragma once

#include <cstdint>

// A frame longer than this counts as this long: the game slows down instead of jumping.
constexpr double frame_time_cap = 0.1;
constexpr int frame_micros_cap = 100000;

// The frame time the step is given for a frame of `micros` microseconds: the same double
// wherever it is worked out, so a recorded game steps exactly as it was played.
inline double seconds_from_micros(int micros) { return micros / 1e6; }

void timer_start();  // measures the counter frequency once, then marks "now" (also for pacing)
// Whole microseconds since the last mark (at most frame_micros_cap). The part of a microsecond
// left over counts toward the next frame, so the frames add up to the time that passed; a frame
// over the cap drops the rest.
int timer_tick_micros();
double timer_tick(); // the same in seconds

// Frame pacing in play: pace_frame(n) sleeps (and waits out the last 0.2 ms on the counter)
// until 1/n s after the previous frame was due, the first frame counting from timer_start. A
// frame that is already late is not waited for, and the next is timed from it. n <= 0, or a
// clock set up as unpaced, means no waiting. Uses the frame clock's counter, so a replaced clock
// paces too.
void pace_frame(int frames_per_second);

// The clock and the sleep can be replaced by tests (game/test_seams.h).
