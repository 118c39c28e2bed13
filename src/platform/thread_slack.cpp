// Timer slack is per thread and handed to every thread at its creation.
#include "platform/thread_slack.h"

#include <sys/prctl.h>

relaxed_timing::relaxed_timing(std::int64_t slack_ns)
    : kept_ns_(current_thread_slack_ns()) {
  if (kept_ns_ > 0 && slack_ns > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack_ns));
}

relaxed_timing::~relaxed_timing() {
  if (kept_ns_ > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(kept_ns_));
}

std::int64_t current_thread_slack_ns() {
  const int slack = prctl(PR_GET_TIMERSLACK);
  return slack < 0 ? -1 : slack;
}
