// fatal_error's two ways of telling the player; installing it catches the crash signals.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "common/allegro_env.h"
#include "support/crash_handler.h"

namespace {

// Runs fatal_error or a raised signal in a child process and matches how it ended and what it
// wrote to stderr; one test checks the installed pointer in the test process itself. The modulus
// is needed because the parent sees just the low eight bits of an exit status.
constexpr int shell_fatal_status = fatal_exit_code % 256;

// Prints the clip because the parent can match stderr, while a variable set in the child would be
// lost.
void record_crash_screen(const char* message) {
  int x1, y1, x2, y2;
  get_clip_rect(screen, &x1, &y1, &x2, &y2);
  std::fprintf(stderr, "crash screen: %s clip %d %d %d %d\n", message, x1, y1, x2, y2);
}

class FatalError : public ::testing::Test {
 protected:
  void SetUp() override {
    // This style starts the test binary afresh for the child, so SetUp runs there again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    init_allegro_for_tests();
  }
};

TEST_F(FatalError, WithoutAScreenTheMessageGoesOutAsGuruMeditation) {
  EXPECT_EXIT(
      {
        install_crash_handler(nullptr);
        fatal_error("Screen mode not supported");
      },
      ::testing::ExitedWithCode(shell_fatal_status),
      "^Software failure!\nGuru Meditation: Screen mode not supported\n$");
}

// The clip is narrowed first, so 0 0 639 479 appears only if fatal_error widens it before calling
// the routine.
TEST_F(FatalError, WithAScreenTheCrashScreenGetsTheWholeScreenToDrawOn) {
  EXPECT_EXIT(
      {
        install_crash_handler(record_crash_screen);
        screen = create_bitmap(640, 480);
        set_clip_rect(screen, 10, 20, 30, 40);
        fatal_error("Couldn't create bitmap");
      },
      ::testing::ExitedWithCode(shell_fatal_status),
      "^crash screen: Couldn't create bitmap clip 0 0 639 479\n$");
}

TEST_F(FatalError, BeforeTheHandlerIsInstalledAScreenStillGetsAMessage) {
  EXPECT_EXIT(
      {
        crash_screen_fn = nullptr;
        screen = create_bitmap(640, 480);
        fatal_error("install_mouse() failed");
      },
      ::testing::ExitedWithCode(shell_fatal_status),
      "^Software failure!\nGuru Meditation: install_mouse\\(\\) failed\n$");
}

TEST_F(FatalError, InstallingWithoutARoutineChoosesTheCrashScreen) {
  install_crash_handler(nullptr);
  EXPECT_EQ(crash_screen_fn, &crash_screen);
  install_crash_handler(record_crash_screen);
  EXPECT_EQ(crash_screen_fn, &record_crash_screen);
}

// KilledBySignal rejects a normal exit: after the message, SIGFPE must still end the process.
TEST_F(FatalError, InstallingTheHandlerCatchesCrashSignals) {
  EXPECT_EXIT(
      {
        install_crash_handler(nullptr);
        std::raise(SIGFPE);
      },
      ::testing::KilledBySignal(SIGFPE), "^Morli has stopped: signal SIGFPE \\(arithmetic fault\\)\n$");
}

} // namespace
