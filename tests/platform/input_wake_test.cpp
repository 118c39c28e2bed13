#include "platform/input_wake.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/keys.h"

namespace {

using clock_type = std::chrono::steady_clock;

void use_up_reports() {
  while (wait_for_input(0)) {
  }
}

// The bounds are generous: they tell a wake from a timeout, they do not time the machine.
TEST(InputWake, SleepsUntilTheTimeWithoutInputAndWakesOnceForWhatCameBefore) {
  use_up_reports();
  const auto start = clock_type::now();
  EXPECT_FALSE(wait_for_input(30));
  EXPECT_GE(clock_type::now() - start, std::chrono::milliseconds(25)) << "slept the time asked";

  note_input();
  note_input(); // two reports before the menu looks: one wake
  EXPECT_TRUE(wait_for_input(5000));
  EXPECT_FALSE(wait_for_input(0)) << "the reports are used up";
}

TEST(InputWake, AReportFromAnotherThreadEndsALongSleep) {
  use_up_reports();
  std::thread reporter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    note_input();
  });
  const auto start = clock_type::now();
  const bool woken = wait_for_input(10000);
  const auto slept = clock_type::now() - start;
  reporter.join();
  EXPECT_TRUE(woken);
  EXPECT_LT(slept, std::chrono::seconds(5)) << "woken by the report, not by the time";
}

// The library's input thread reports keys through the key layer and the mouse through its
// mouse callback: all wake a resting menu, releases too (a key let go ends a wait for it).
TEST(InputWake, KeysAndTheMouseReport) {
  install_key_reports();
  install_input_wake();
  ASSERT_NE(mouse_callback, nullptr);
  struct {
    const char* what;
    void (*report)();
  } reports[] = {
      {"a press", [] { keyboard_lowlevel_callback(KEY_DOWN); }},
      {"a release", [] { keyboard_lowlevel_callback(KEY_DOWN | 0x80); }},
      {"a typed key", [] {
         int scancode = KEY_A;
         keyboard_ucallback('a', &scancode);
       }},
      {"the mouse", [] { mouse_callback(MOUSE_FLAG_MOVE); }},
  };
  for (const auto& r : reports) {
    use_up_reports();
    r.report();
    EXPECT_TRUE(wait_for_input(0)) << r.what;
  }
  keyboard_lowlevel_callback = nullptr;
  keyboard_ucallback = nullptr;
  mouse_callback = nullptr;
  forget_library_key_reports();
}

} // namespace
