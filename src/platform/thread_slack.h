// The library's background threads (its input handler and its timer) wake many hundreds of times
// a second whatever the game does. Threads started while a relaxed_thread_start lives may have
// each wake-up put off by up to `slack_ns` so that the system can gather them; the thread that
// made it gets its own timing back when it goes, so frame pacing stays exact.
#pragma once

#include <cstdint>

constexpr std::int64_t library_thread_slack_ns = 4000000;

class relaxed_thread_start {
public:
  explicit relaxed_thread_start(std::int64_t slack_ns = library_thread_slack_ns);
  ~relaxed_thread_start();
  relaxed_thread_start(const relaxed_thread_start&) = delete;
  relaxed_thread_start& operator=(const relaxed_thread_start&) = delete;

private:
  std::int64_t kept_ns_; // the calling thread's own slack; 0 when it could not be read
};

// The calling thread's timer slack in nanoseconds, or -1 where it cannot be read.
std::int64_t current_thread_slack_ns();
