// Which steps of a loop reach the screen: at most one per refresh of the display, and the newest
// one before each refresh. It only decides, from the times it is handed (nanoseconds of one
// monotonic clock), so the loop skips drawing a step that would never be seen.
#pragma once

#include <cstdint>

constexpr double fallback_refresh_hz = 60; // where the display's own rate is not known

// The time between two refreshes at `hz`; the fallback rate's where hz is unknown (0) or
// not a plausible display's (below 20 Hz or above 1000 Hz).
std::int64_t refresh_period_ns(double hz);

class present_pacer {
 public:
  explicit present_pacer(std::int64_t refresh_ns = refresh_period_ns(fallback_refresh_hz));

  void set_refresh(std::int64_t refresh_ns); // the next step is shown, on the new rhythm

  // A step has just been made at `now`: whether it is drawn and shown. It is when the step after
  // it would come too late for the coming refresh (judged by the time the last step took), or
  // when that refresh has already passed. The first step is always shown.
  bool shows(std::int64_t now);

 private:
  std::int64_t refresh_ns_;
  std::int64_t due_ = 0;       // the coming refresh
  std::int64_t last_step_ = 0; // when the previous step was made
  bool started_ = false;
};
