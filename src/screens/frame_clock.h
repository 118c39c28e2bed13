// The capped frame clock of play and watching, counted in whole microseconds, and the pacing.
#pragma once

#include "game/frame_time.h"

void timer_start();  // measures the counter frequency once, then marks "now" (also for pacing)
// Whole microseconds since the last mark (at most frame_micros_cap). The part of a microsecond
// left over counts toward the next frame, so the frames add up to the time that passed; a frame
// over the cap drops the rest.
int timer_tick_micros();
double timer_tick(); // the same in seconds

// Frame pacing: pace_frame(n) sleeps (and waits out the last 0.2 ms on the counter) until 1/n s
// after the previous frame was due, the first frame counting from timer_start. A frame that is
// already late is not waited for, and the next is timed from it. n <= 0, or a clock set up as
// unpaced, means no waiting. Uses the frame clock's counter, so a replaced clock paces too.
void pace_frame(int frames_per_second);

// The clock and the sleep can be replaced by tests (screens/test_seams.h).
