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

// Threads started while the library starts up get the relaxed timing; the thread that started
// them, and every thread it starts later (the presenter, play), keep their own.
TEST(ThreadSlack, OnlyThreadsStartedMeanwhileAreRelaxed) {
  const std::int64_t own = current_thread_slack_ns();
  ASSERT_GT(own, 0) << "this system cannot report timer slack";
  ASSERT_NE(own, library_thread_slack_ns);
  {
    relaxed_thread_start relaxed;
    EXPECT_EQ(slack_of_a_new_thread(), library_thread_slack_ns);
  }
  EXPECT_EQ(current_thread_slack_ns(), own);
  EXPECT_EQ(slack_of_a_new_thread(), own);

  {
    relaxed_thread_start relaxed(7000000);
    EXPECT_EQ(slack_of_a_new_thread(), 7000000);
  }
  EXPECT_EQ(current_thread_slack_ns(), own);
}

} // namespace
