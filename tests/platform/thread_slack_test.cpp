#include "platform/thread_slack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

std::int64_t slack_of_a_new_thread() {
  std::int64_t seen = -1;
  std::thread([&seen] { seen = current_thread_slack_ns(); }).join();
  return seen;
}

// The thread itself and the threads started meanwhile (the library's, at start-up) get the
// relaxed timing; afterwards the thread, and every thread it starts later, have their own.
TEST(ThreadSlack, RelaxedOnlyMeanwhileAndForThreadsStartedMeanwhile) {
  const std::int64_t own = current_thread_slack_ns();
  ASSERT_GT(own, 0) << "this system cannot report timer slack";
  ASSERT_NE(own, relaxed_slack_ns);
  {
    relaxed_timing relaxed;
    EXPECT_EQ(current_thread_slack_ns(), relaxed_slack_ns);
    EXPECT_EQ(slack_of_a_new_thread(), relaxed_slack_ns);
  }
  EXPECT_EQ(current_thread_slack_ns(), own);
  EXPECT_EQ(slack_of_a_new_thread(), own);

  {
    relaxed_timing relaxed(7000000);
    EXPECT_EQ(slack_of_a_new_thread(), 7000000);
  }
  EXPECT_EQ(current_thread_slack_ns(), own);
}

} // namespace
