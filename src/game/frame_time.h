// The frame time the step is given: whole microseconds, capped.
#pragma once

// A frame longer than this counts as this long: the game slows down instead of jumping.
constexpr double frame_time_cap = 0.1;
constexpr int frame_micros_cap = 100000;

// The frame time the step is given for a frame of `micros` microseconds: the same double
// wherever it is worked out, so a recorded game steps exactly as it was played.
inline double seconds_from_micros(int micros) { return micros / 1e6; }
