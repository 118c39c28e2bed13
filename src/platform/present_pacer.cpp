// The present pacer: the refreshes are a fixed rhythm from the first step shown, as a display's
// are; each one gets the newest step made before it.
#include "platform/present_pacer.h"

#include <cmath>

namespace {

constexpr double lowest_refresh_hz = 20;
constexpr double highest_refresh_hz = 1000;
// A step counts as the newest before a refresh when the next one is expected later than a
// quarter of a step before it: steps come with some jitter, and a clock's rounding must not
// tip every choice over to the following step.
constexpr std::int64_t slack_parts = 4;

} // namespace

std::int64_t refresh_period_ns(double hz) {
  if (!(hz >= lowest_refresh_hz && hz <= highest_refresh_hz)) hz = fallback_refresh_hz;
  return std::llround(1e9 / hz);
}

present_pacer::present_pacer(std::int64_t refresh_ns) : refresh_ns_(refresh_ns > 0 ? refresh_ns : 1) {}

void present_pacer::set_refresh(std::int64_t refresh_ns) {
  refresh_ns_ = refresh_ns > 0 ? refresh_ns : 1;
  started_ = false;
}

bool present_pacer::shows(std::int64_t now) {
  if (!started_) {
    started_ = true;
    last_step_ = now;
    due_ = now + refresh_ns_;
    return true;
  }
  const std::int64_t step = now > last_step_ ? now - last_step_ : 0;
  last_step_ = now;
  if (now >= due_) { // that refresh has passed: show now, for the first one still to come
    due_ += ((now - due_) / refresh_ns_ + 1) * refresh_ns_;
    return true;
  }
  if (now + step + step / slack_parts >= due_) {
    due_ += refresh_ns_;
    return true;
  }
  return false;
}
