// Timer slack: how late the system may end a thread's sleep so that it can gather wake-ups.
// The library's background threads (its input handler and its timer) and its own dialog loop
// sleep a millisecond at a time whatever the game does; with some slack they wake far less
// often, at no cost a player can feel.
#pragma once

#include <cstdint>

constexpr std::int64_t relaxed_slack_ns = 4000000;

// While one lives, the calling thread sleeps with `slack_ns` of slack, and so does every thread
// it starts meanwhile (for good: slack is handed on at a thread's start). The calling thread
// gets its own back when it goes, so that frame pacing stays exact.
class relaxed_timing {
public:
  explicit relaxed_timing(std::int64_t slack_ns = relaxed_slack_ns);
  ~relaxed_timing();
  relaxed_timing(const relaxed_timing&) = delete;
  relaxed_timing& operator=(const relaxed_timing&) = delete;

private:
  std::int64_t kept_ns_; // the calling thread's own slack; 0 or less when it could not be read
};

// The calling thread's timer slack in nanoseconds, or -1 where it cannot be read.
std::int64_t current_thread_slack_ns();
